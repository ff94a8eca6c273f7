#pragma once
// The system on screen: its lines (ListBox1 shows them as SystemLines) and whether it is in a
// file (SystemSaved). Generators hand their lines here; the save button, the save question and
// "Otwórz" go through here. Nothing else writes the lines or the flag; the list, the result
// check, printing, the analysis and the chances read them here, read once.

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/combination.h"

class DialogService;
struct AppState;

// What is proven about the system the optimiser made: no system of the same candidates with the
// same guarantee level has fewer lines. Zero lines: the system was made another way.
struct SystemLowerBound {
    std::int32_t lines = 0;
    int level = 0;
    bool published = false;  // the bound is the literature's, not one the program proved
    const char* source = nullptr;  // the publication that proved a published bound
};

// The chance the budget search found for its system: its best line reaches `level` hits.
// Level 0: the system was made another way.
struct SystemChance {
    int level = 0;
    double chance = 0;
};

class ShownSystem : public QObject {
    Q_OBJECT
public:
    // The state gives the start folder, whose printer offset files no system may replace.
    ShownSystem(DialogService& dialogs, const AppState& state, QObject* parent = nullptr);

    // The lines in list order; the vector lives as long as this owner.
    const std::vector<kombinator::CanonicalLine>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // 1 when the lines on screen hold nothing that would be lost: saved, declined or empty.
    // 0 before start-up has finished, as the program always had it.
    std::uint8_t SystemSaved() const { return saved_ ? 1 : 0; }
    // The optimiser's bound for the lines on screen; it goes with them and is dropped whenever
    // anything else puts lines on screen.
    SystemLowerBound LowerBound() const { return bound_; }
    // The budget search's chance for the lines on screen; dropped like the bound.
    SystemChance Chance() const { return chance_; }
    // The budget search's chance for the lines it has just shown.
    void SetChance(SystemChance chance);

    // The system that the one on screen replaced (a generator's, an opened file's, or the list
    // emptied on entering), kept with its SystemSaved flag, bound and chance; an empty list is
    // never kept, so an earlier one stays.
    bool HasPrevious() const { return previous_.has_value(); }
    // The previous system back on screen, and the one it replaces kept in its place: a second
    // call undoes the first. Nothing when none is kept.
    void RestorePrevious();

    // Start-up and entering from the editor: an empty list and nothing to lose; the lines that
    // were on screen are kept as the previous system.
    void Reset();
    // A generator starts: the list is emptied, the earlier system kept as the previous one; the
    // flag stays as it was.
    void Clear();
    // A line the simulation has accepted.
    void Append(kombinator::CanonicalLine line);
    // A generator's finished system in place of the list; it is in no file yet. The optimiser
    // hands its bound with it.
    void ShowGenerated(std::vector<kombinator::CanonicalLine> lines, SystemLowerBound bound = {});
    // A valid system a running search has found so far, in place of the list and in no file. It is
    // no system to come back to: whatever replaces it keeps the previous system as it was.
    void ShowFoundSoFar(std::vector<kombinator::CanonicalLine> lines);
    // The same lines in another order: the same system, now in no file.
    void Reorder(std::vector<kombinator::CanonicalLine> lines);
    // The simulation ended by itself: the lines it drew are in no file yet.
    void DrawingFinished();
    // The back button's "Yes" to a running simulation: the lines drawn so far are not offered.
    void WaiveSaveQuestion();

    // The save button: an empty list is refused with a message; otherwise the save dialog and
    // the write. A cancelled dialog counts as saved; a file that cannot be created is reported
    // and the system stays unsaved.
    void SaveFromButton();
    // OfferSystemSave. False when the system was neither saved nor given up: the question or
    // its save dialog cancelled, or the chosen file could not be created (reported). The
    // command that asked then stops and the system stays unsaved.
    bool OfferSystemSave();
    // "Otwórz" from its dialog on: the chosen file read whole into the list. False when the
    // dialog was cancelled, the file could not be read or a line of it is not a SystemLine
    // (reported with the file and the line); the list is then unchanged.
    bool OpenFromDialog();

signals:
    // The lines were replaced whole, or one was added at the end; LinesChanged follows either.
    void LinesReplaced();
    void LineAppended();
    // The SystemList has other lines than before.
    void LinesChanged();
    // A previous system came to be kept, or none is kept any more.
    void PreviousChanged();

private:
    enum class Write { Written, Cancelled, Failed };
    // SaveSystemFile: the save dialog, then the lines written to the chosen file. A printer
    // offset file of the start folder is refused: nothing is written.
    Write SaveSystemFile();
    void SetLines(std::vector<kombinator::CanonicalLine> lines, SystemLowerBound bound = {});
    // The lines on screen, if any, become the previous system.
    void KeepAsPrevious();

    // A system with what goes with it; the one on screen and the previous one.
    struct Held {
        std::vector<kombinator::CanonicalLine> lines;
        bool saved = false;
        SystemLowerBound bound;
        SystemChance chance;
    };

    DialogService& dialogs_;
    const AppState& state_;
    std::vector<kombinator::CanonicalLine> lines_;
    bool saved_ = false;
    bool foundSoFar_ = false;  // the lines are a running search's, never kept as the previous system
    SystemLowerBound bound_;
    SystemChance chance_;
    std::optional<Held> previous_;
};

/*
 * Holds the system on screen (its lines, the saved flag, the optimiser's bound and the budget
 * search's chance) and at most one previous system. Every whole replacement goes through SetLines,
 * which first hands the current lines to KeepAsPrevious; RestorePrevious swaps the screen and the
 * kept system. Saving and opening go through DialogService and the system file readers and
 * writers, and a failure is shown and leaves the lines as they were. Each change emits
 * LinesReplaced or LineAppended, then LinesChanged.
 */
#include "ui/state/shown_system.h"

#include "io/system_file.h"
#include "io/system_line.h"
#include "report/fault_text.h"
#include "ui/platform/dialog_service.h"
#include "ui/platform/window_io.h"
#include "ui/state/app_state.h"

namespace {

const QString SaveQuestion = QStringLiteral("Zapisać ostatni wygenerowany system ?");
const QString SaveFilter = QStringLiteral("Plik textowy(*.txt)|*.txt");
const QString OpenFilter = QStringLiteral("Pliki textowe(*.txt)|*.txt");
const QString EmptyListMessage = QStringLiteral("Co chcesz zapisywać ? Lista jest pusta ! ");

}  // namespace

ShownSystem::ShownSystem(DialogService& dialogs, const AppState& state, QObject* parent)
    : QObject(parent), dialogs_(dialogs), state_(state) {}

void ShownSystem::SetLines(std::vector<kombinator::CanonicalLine> lines, SystemLowerBound bound) {
    // Must run before foundSoFar_ is cleared and lines_ replaced: it reads both to decide what to
    // keep.
    KeepAsPrevious();
    foundSoFar_ = false;
    bound_ = bound;
    chance_ = {};
    lines_ = std::move(lines);
    emit LinesReplaced();
    emit LinesChanged();
}

void ShownSystem::Reset() {
    // SetLines leaves saved_ alone, so the flag is set after it; the kept system took the old flag
    // with it.
    SetLines({});
    saved_ = true;
}

void ShownSystem::Clear() { SetLines({}); }

void ShownSystem::KeepAsPrevious() {
    // An empty list or a search's partial result is never kept, so an earlier previous system
    // survives: previous A, screen empty, a new system keeps A.
    if (lines_.empty() || foundSoFar_) return;
    previous_ = Held{std::move(lines_), saved_, bound_, chance_};
    lines_.clear();
    emit PreviousChanged();
}

void ShownSystem::RestorePrevious() {
    if (!previous_) return;
    Held shown{std::move(lines_), saved_, bound_, chance_};
    // Lines found so far are not worth coming back to, so they are dropped here. Example: previous
    // A, screen F found so far, a restore shows A and keeps nothing.
    if (foundSoFar_) shown.lines.clear();
    foundSoFar_ = false;
    lines_ = std::move(previous_->lines);
    saved_ = previous_->saved;
    bound_ = previous_->bound;
    chance_ = previous_->chance;
    // An empty list is no system to come back to.
    if (shown.lines.empty())
        previous_.reset();
    else
        previous_ = std::move(shown);
    emit LinesReplaced();
    emit LinesChanged();
    emit PreviousChanged();
}

void ShownSystem::SetChance(SystemChance chance) { chance_ = chance; }

void ShownSystem::Reorder(std::vector<kombinator::CanonicalLine> lines) {
    saved_ = false;
    lines_ = std::move(lines);
    emit LinesReplaced();
    emit LinesChanged();
}

void ShownSystem::Append(kombinator::CanonicalLine line) {
    // Lines added one by one are no longer the optimiser's or the budget search's system, so the
    // bound and the chance go; nothing is kept as previous.
    bound_ = {};
    chance_ = {};
    lines_.push_back(line);
    emit LineAppended();
    emit LinesChanged();
}

void ShownSystem::ShowGenerated(std::vector<kombinator::CanonicalLine> lines, SystemLowerBound bound) {
    saved_ = false;
    SetLines(std::move(lines), bound);
}

void ShownSystem::ShowFoundSoFar(std::vector<kombinator::CanonicalLine> lines) {
    saved_ = false;
    bound_ = {};
    chance_ = {};
    lines_ = std::move(lines);
    foundSoFar_ = true;
    emit LinesReplaced();
    emit LinesChanged();
}

void ShownSystem::DrawingFinished() {
    // An empty list has nothing to lose, so its flag stays as it was.
    if (!Lines().empty()) saved_ = false;
}

void ShownSystem::WaiveSaveQuestion() { saved_ = true; }

ShownSystem::Write ShownSystem::SaveSystemFile() {
    const QString name = dialogs_.SaveFileName(SaveFilter, "txt");
    if (name.isEmpty()) return Write::Cancelled;
    // A system written over an offset file would break printing at the next start.
    if (RefuseOffsetFileSave(dialogs_, name, state_.StartDirectory, "systemem", "system")) return Write::Failed;
    const kombinator::Result<void> result = kombinator::WriteSystemFile(FileNameBytes(name), std::span<const kombinator::CanonicalLine>(Lines()));
    if (!result.ok()) {
        ShowFault(dialogs_, result.fault(), name);
        return Write::Failed;
    }
    return Write::Written;
}

void ShownSystem::SaveFromButton() {
    if (Lines().empty()) {
        dialogs_.Message(EmptyListMessage);
        return;
    }
    // Only a failed write leaves the flag unsaved; a cancelled dialog marks the system saved like
    // a written one.
    if (SaveSystemFile() == Write::Failed) return;
    saved_ = true;
}

bool ShownSystem::OfferSystemSave() {
    // Nothing to ask about: the caller may go on.
    if (saved_ || Lines().empty()) return true;
    switch (dialogs_.ConfirmationChoice(SaveQuestion)) {
        case DialogService::Answer::No:
            break;
        case DialogService::Answer::Yes:
            // A save dialog cancelled after "Tak" calls the step off: the system is not lost.
            if (SaveSystemFile() != Write::Written) return false;
            break;
        case DialogService::Answer::Cancel:
            return false;
    }
    // Reached after "Nie" as well, so the same lines are not offered again.
    saved_ = true;
    return true;
}

bool ShownSystem::OpenFromDialog() {
    const QString name = dialogs_.OpenFileName(OpenFilter, "txt");
    if (name.isEmpty()) return false;
    // The file is read whole before anything changes: a file that cannot be read leaves the
    // current system as it was.
    kombinator::Result<std::vector<kombinator::CanonicalLine>> load = kombinator::LoadSystemFile(FileNameBytes(name));
    if (!load.ok()) {
        // A text that is not a system is named as the player chose it, with its first bad line.
        ShowFault(dialogs_, load.fault(), load.fault().kind == kombinator::FaultKind::NotASystemLine ? name : QString());
        return false;
    }
    SetLines(std::move(load).value());
    return true;
}

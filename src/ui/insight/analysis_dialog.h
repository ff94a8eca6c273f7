#pragma once
// "Analiza systemu": what the system of the final stage guarantees against the candidates, the
// current filters or every Combination, its hit distribution and its holes. The work runs on a
// worker thread; the dialog keeps its own copy of everything, so the final stage never changes.

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/filter_settings.h"
#include "generator/chances/chances.h"
#include "generator/analysis/system_analysis.h"
#include "ui/insight/analysis_texts.h"

class AnalysisJob;
class DialogService;
class QButtonGroup;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ShareBar;

class AnalysisDialog : public QDialog {
    Q_OBJECT
public:
    enum class Source { Candidates = 0, Filters = 1, Everything = 2 };

    struct Input {
        std::vector<kombinator::CanonicalLine> system;
        // The candidates the system was made from; empty for an opened system.
        std::vector<std::uint32_t> candidates;
        kombinator::FilterSettings filters;
        // The score model in force when the dialog was opened; without one there is no "Szansa".
        std::optional<kombinator::PositionChances> chances;
        // What the optimiser that made the system proved: no system of the candidates with the
        // guarantee `boundLevel` has fewer lines than `lowerBound`; 0 for a system made otherwise.
        std::int32_t lowerBound = 0;
        int boundLevel = 0;
        bool lowerBoundPublished = false;  // the bound is the literature's, not the optimiser's
        // The start folder, whose printer offset files the holes may not replace.
        QString startDirectory;
    };

    AnalysisDialog(Input input, DialogService& dialogs, QWidget* parent = nullptr);
    ~AnalysisDialog() override;

    // Starts the analysis against the chosen source (the one the radio buttons show).
    void Analyse();
    void SelectSource(Source source);
    bool Busy() const;
    // The last finished analysis (empty figures before the first).
    const kombinator::SystemAnalysis& Result() const { return result_; }

    // The texts the user reads, for tests: "6", "5", "4", "3", "0-2" rows.
    QString CountText(int row) const;
    QString ShareText(int row) const;
    // The "Szansa" column's row, empty without a score model.
    QString ChanceText(int row) const;

signals:
    // An analysis (or a save) ended; its figures are on screen.
    void AnalysisFinished();
    void HolesSaved();

public slots:
    void CancelClick();
    void SaveHolesClick();

protected:
    void reject() override;

private:
    void StartJob(bool saveHoles, const QString& holesFile);
    void JobFinished(bool cancelled);
    void ShowFigures();
    void ShowHoleCount();
    void SetRunning(bool running, const QString& what);
    int HoleLevel() const;

    Input input_;
    DialogService& dialogs_;
    std::vector<kombinator::AnalysisLine> lines_;
    AnalysisJob* job_ = nullptr;
    kombinator::SystemAnalysis result_;
    bool haveResult_ = false;
    bool restartPending_ = false;

    QLabel* systemText_ = nullptr;
    QLabel* boundText_ = nullptr;
    QButtonGroup* sources_ = nullptr;
    QRadioButton* candidatesSource_ = nullptr;
    QRadioButton* filtersSource_ = nullptr;
    QRadioButton* allSource_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* statusText_ = nullptr;
    std::array<QLabel*, 5> counts_{};
    std::array<QLabel*, 5> shares_{};
    std::array<ShareBar*, 5> bars_{};
    std::array<QLabel*, 5> chanceTexts_{};
    // Over every outcome, so the same whichever outcomes the counts are of: computed once.
    std::optional<kombinator::SystemChances> chanceResult_;
    QLabel* guaranteeText_ = nullptr;
    QComboBox* holeLevel_ = nullptr;
    QLabel* holeCountText_ = nullptr;
    QPushButton* saveHoles_ = nullptr;
    QPushButton* close_ = nullptr;
};

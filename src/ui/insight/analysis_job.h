#pragma once
// The analysis dialog's work on a worker thread: an analysis against a source of outcomes, or the
// saving of its holes. One at a time; what it computed is read in the Finished handler.

#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/chances/chances.h"
#include "generator/analysis/system_analysis.h"
#include "model/fault.h"

class BackgroundJob;

class AnalysisJob : public QObject {
    Q_OBJECT
public:
    struct Output {
        kombinator::SystemAnalysis analysis;
        kombinator::Fault saveFault;  // why the holes were not saved, when they were not
        bool saved = false;
        // The chance of each best hit count over all outcomes, when a score model was given.
        std::optional<kombinator::SystemChances> chances;
    };

    explicit AnalysisJob(QObject* parent = nullptr);

    bool Running() const;
    // Whether the running job, or the one that just finished, saves holes.
    bool Saves() const { return saves_; }
    // What the last job left; complete once Finished has been emitted.
    const Output& Result() const { return *output_; }

    // With `chances`, the analysis is followed by the chances of the best hit counts under that model.
    void Analyse(std::vector<kombinator::AnalysisLine> lines, kombinator::OutcomeSource outcomes,
                 std::optional<kombinator::PositionChances> chances = std::nullopt);
    void SaveHoles(kombinator::SystemAnalysis analysis, int level, std::string path);
    // The job ends at its next step; Finished(true) follows.
    void RequestStop();
    // Stops the job and waits for it; no Finished follows.
    void Cancel();

signals:
    // First halves (of 4,096) done so far.
    void Progress(int firstHalvesDone);
    void Finished(bool cancelled);

private:
    BackgroundJob* job_;
    // Written by the worker, read once its job has finished.
    std::shared_ptr<Output> output_;
    bool saves_ = false;
};

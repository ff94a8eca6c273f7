/*
 * Runs the analysis dialog's two kinds of work, an analysis or the saving of its holes, on a
 * BackgroundJob. Each start builds a fresh shared Output, which the worker lambda fills and the
 * Finished handler reads through Result. Analyse computes the system analysis and then, only when
 * a score model was given and nothing stopped it, the chances over every Combination. SaveHoles
 * writes the holes file from an analysis already made. Both pass the worker's reports on as
 * Progress and do nothing while a job is still running.
 */
#include "ui/insight/analysis_job.h"

#include "ui/platform/background_job.h"

namespace {

// The worker's view of the job: its stop flag, and progress in steps of 64 first halves of 4,096.
kombinator::AnalysisControl Control(const std::atomic<bool>& stop, const BackgroundJob::Report<int>& report) {
    // The control keeps the address of `stop` and a reference to `report`, so it must not be kept
    // beyond the worker call that received them.
    kombinator::AnalysisControl control;
    control.stop = &stop;
    control.progress = [&report](int done) {
        // Only multiples of 64 reach the report: 64 and 128 pass, while 65 to 127 are dropped. A
        // last count that is no multiple of 64 is never reported.
        if (done % 64 == 0) report(done);
    };
    return control;
}

}  // namespace

AnalysisJob::AnalysisJob(QObject* parent)
    : QObject(parent), job_(new BackgroundJob(this)), output_(std::make_shared<Output>()) {
    connect(job_, &BackgroundJob::Finished, this, &AnalysisJob::Finished);
}

bool AnalysisJob::Running() const { return job_->Running(); }

void AnalysisJob::Analyse(std::vector<kombinator::AnalysisLine> lines, kombinator::OutcomeSource outcomes,
                          std::optional<kombinator::PositionChances> chances) {
    // A start while a job runs is ignored, and the earlier job's output stays in place.
    if (job_->Running()) return;
    saves_ = false;
    // A new Output for each job. The worker holds its own shared_ptr copy, so it writes only to
    // its own job's object, and that object outlives any later replacement of output_.
    output_ = std::make_shared<Output>();
    job_->Start<int>([output = output_, lines = std::move(lines), outcomes = std::move(outcomes), chances](
                    const std::atomic<bool>& stop, const BackgroundJob::Report<int>& report) {
        output->analysis = kombinator::AnalyseSystem(lines, outcomes, Control(stop, report));
        // The chances are left empty when there is no model, when a stop was requested, or when
        // the analysis reports that it stopped.
        if (!chances || stop || output->analysis.stopped) return;
        // The real outcome may be any of them: the chances are summed over every Combination.
        output->chances = kombinator::AnalyseChances(lines, kombinator::OutcomeSource::Everything(), *chances, 3,
                                                     Control(stop, report));
    }, [this](const int& done) { emit Progress(done); });
}

void AnalysisJob::SaveHoles(kombinator::SystemAnalysis analysis, int level, std::string path) {
    if (job_->Running()) return;
    saves_ = true;
    output_ = std::make_shared<Output>();
    job_->Start<int>([output = output_, analysis = std::move(analysis), level, path = std::move(path)](
                    const std::atomic<bool>& stop, const BackgroundJob::Report<int>& report) {
        const kombinator::Result<void> written = kombinator::WriteHolesFile(path, analysis, level, Control(stop, report));
        // Both come from the same Result; saveFault matters only when saved is false.
        output->saved = written.ok();
        output->saveFault = written.fault();
    }, [this](const int& done) { emit Progress(done); });
}

void AnalysisJob::RequestStop() { job_->RequestStop(); }

void AnalysisJob::Cancel() {
    job_->Cancel();
    // Cleared so that Saves() reads false once a cancelled save has gone.
    saves_ = false;
}

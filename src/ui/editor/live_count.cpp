/*
 * Keeps a label showing how many Combinations the on-screen settings leave. Changed starts a
 * single-shot 10 ms timer, and its handler pulls the settings through the supplied function,
 * counts them, and writes the text and tooltip. Only an empty, valid result also runs the funnel
 * to name the tightest step. Each timed run records the time from the first change of its burst to
 * the repainted label, keeping the worst value.
 */
#include "ui/editor/live_count.h"

#include <QLabel>
#include <QTimer>
#include <cstdio>

#include "ui/widgets/number_text.h"

LiveCount::LiveCount(QLabel* label, std::function<kombinator::FilterSettings()> settingsOnScreen, QObject* parent)
    : QObject(parent), label_(label), settingsOnScreen_(std::move(settingsOnScreen)), timer_(new QTimer(this)) {
    timer_->setObjectName("LiveCountTimer");
    // Single-shot, so one burst of changes yields one run.
    timer_->setSingleShot(true);
    timer_->setInterval(DelayMs);
    connect(timer_, &QTimer::timeout, this, &LiveCount::LiveCountTimerTimer);
}

void LiveCount::Changed() {
    // Not restarted by later changes: a held spinner must not postpone the count forever.
    if (timer_->isActive()) return;
    // The clock starts at the first change of a burst, because later changes return above while
    // the timer is running.
    sinceChange_.start();
    timer_->start();
}

QString LiveCount::TextFor(std::int32_t count, const std::string& message,
                           std::optional<kombinator::ChainStep> tightest) {
    // An empty message means the run was complete and its count is meaningful.
    if (message.empty()) {
        QString text = "podgląd: " + GroupedNumber(count);
        if (count == 0 && tightest) {
            const std::string_view family = kombinator::ChainStepFamily(*tightest);
            text += " - najwięcej odrzucają: " + QString::fromUtf8(family.data(), qsizetype(family.size()));
        }
        return text;
    }
    // "Panel - Typy ogólne: W każdej pozycji ..." in short: the panel it names.
    const QString full = QString::fromStdString(message);
    const qsizetype colon = full.indexOf(": ");
    // "Panel - Typy ogólne: W każdej…" becomes "podgląd: niekompletne (Panel - Typy ogólne)"; a
    // message with no colon, or one that starts with the colon, is used whole.
    return "podgląd: niekompletne (" + (colon > 0 ? full.left(colon) : full) + ")";
}

QString LiveCount::ToolTipFor(const std::string& message) {
    QString tip = "Podgląd: ile kombinacji zostawiają filtry ustawione na ekranie, liczone zaraz po każdej "
                  "zmianie.\nLiczba w polu powyżej pochodzi z przycisku „Oblicz” i tylko ona prowadzi do "
                  "etapu końcowego.";
    if (!message.empty()) tip += "\n\n" + QString::fromStdString(message);
    return tip;
}

std::optional<kombinator::ChainStep> LiveCount::TightestStep(const kombinator::FilterFunnelResult& funnel) {
    std::optional<kombinator::ChainStep> tightest;
    // Starting below any possible share means the first step reaching anything is taken, even if
    // it rejects nothing.
    double tightestShare = -1;
    for (const kombinator::FunnelStep& step : funnel.steps) {
        // Steps that nothing reached are skipped, which also avoids dividing by zero; if none is
        // reached the result stays empty.
        if (step.reached <= 0) continue;
        const double share = double(step.rejected) / double(step.reached);
        // 50 rejected of 200 reached gives 0.25. Only a strictly larger share replaces the current
        // best, so on a tie the earlier step stays.
        if (share > tightestShare) {
            tightestShare = share;
            tightest = step.step;
        }
    }
    return tightest;
}

void LiveCount::LiveCountTimerTimer() {
    // Stopped in case the handler is called directly while a run is pending, so no second run
    // follows.
    timer_->stop();
    const kombinator::FilterSettings settings = settingsOnScreen_();
    const kombinator::FilterRunResult result = kombinator::CountFilterRun(settings);
    ++runs_;
    // Only an empty result needs the funnel: it names the step to loosen.
    std::optional<kombinator::ChainStep> tightest;
    if (result.valid() && result.CandidateCount == 0) tightest = TightestStep(kombinator::FilterFunnel(settings));
    label_->setText(TextFor(result.CandidateCount, result.message, tightest));
    label_->setToolTip(ToolTipFor(result.message));
    // A run not started by Changed, or a second direct call, has no running clock and is not
    // timed.
    if (!sinceChange_.isValid()) return;
    // The label is painted immediately so the measured time includes the repaint.
    label_->repaint();
    const double ms = double(sinceChange_.nsecsElapsed()) / 1e6;
    sinceChange_.invalidate();
    if (ms > worstMs_) worstMs_ = ms;
    if (timingLog_)
        std::fprintf(stderr, "kombinator: live count %.1f ms from change to repainted label (worst %.1f ms), %s\n", ms,
                     worstMs_, label_->text().toUtf8().constData());
}

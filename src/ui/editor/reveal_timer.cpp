/*
 * Steps a counter from its rule's start by the rule's step on every 100 ms tick, passing each new
 * value to `show`, and stops itself once the bound is passed.
 */
#include "ui/editor/reveal_timer.h"

#include <utility>

RevealTimer::RevealTimer(QObject* owner, int number, RevealRule rule, std::function<void(std::int32_t)> show)
    : QTimer(owner), rule_(rule), show_(std::move(show)), counter_(rule.start) {
    setObjectName(QStringLiteral("Timer%1").arg(number));
    setInterval(100);
}

void RevealTimer::Restart() {
    counter_ = rule_.start;
    start();
}

void RevealTimer::Tick() {
    if (!rule_.stepFirst && Past()) {
        stop();
        return;
    }
    counter_ += rule_.step;
    // Stepping first keeps the passed value from being shown: RiBoxesReveal shows 1..28 and stops
    // on 29.
    if (rule_.stepFirst && Past()) {
        stop();
        return;
    }
    show_(counter_);
}

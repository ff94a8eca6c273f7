#pragma once
// The clock of a search with a time limit: when it started, its deadline, the seconds used and a
// slice of the time left.

#include <algorithm>
#include <chrono>

namespace kombinator {

class SearchClock {
public:
    using Clock = std::chrono::steady_clock;

    // No deadline when `seconds` <= 0.
    explicit SearchClock(double seconds)
        : start_(Clock::now()), seconds_(seconds),
          deadline_(seconds > 0 ? start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))
                                : Clock::time_point::max()) {}

    Clock::time_point Start() const { return start_; }
    Clock::time_point Deadline() const { return deadline_; }
    bool Limited() const { return deadline_ != Clock::time_point::max(); }
    bool Over() const { return Clock::now() >= deadline_; }
    double SecondsUsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    // The share of the time limit used, 0..1; 0 without a limit.
    double FractionUsed() const { return seconds_ > 0 ? std::min(1.0, SecondsUsed() / seconds_) : 0.0; }
    // The moment `fraction` of the way from `from` to the deadline; the deadline itself when there is none.
    Clock::time_point Slice(Clock::time_point from, double fraction) const {
        if (!Limited()) return deadline_;
        return std::min(deadline_, from + std::chrono::duration_cast<Clock::duration>((deadline_ - from) * fraction));
    }

private:
    Clock::time_point start_;
    double seconds_;
    Clock::time_point deadline_;
};

}  // namespace kombinator

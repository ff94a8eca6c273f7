#pragma once
// The clock of a search with a time limit: when it started, its deadline, the seconds used and a
// slice of the time left.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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

// A stop flag that also rises at a deadline, for the parts of a search that only look at a flag:
// a watcher thread raises it when the caller's flag is set or the deadline passes, until destroyed.
class StopAtDeadline {
public:
    StopAtDeadline(const std::atomic<bool>* stop, SearchClock::Clock::time_point deadline) {
        if (!stop && deadline == SearchClock::Clock::time_point::max()) return;
        watcher_ = std::jthread([this, stop, deadline] {
            std::unique_lock lock(mutex_);
            while (!done_) {
                if ((stop && stop->load()) || SearchClock::Clock::now() >= deadline) {
                    raised_ = true;
                    return;
                }
                // The caller's flag is looked at a few dozen times a second.
                woken_.wait_until(lock, std::min(deadline, SearchClock::Clock::now() + std::chrono::milliseconds(20)));
            }
        });
    }
    StopAtDeadline(const StopAtDeadline&) = delete;
    StopAtDeadline& operator=(const StopAtDeadline&) = delete;
    ~StopAtDeadline() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
    }

    const std::atomic<bool>* Flag() const { return &raised_; }
    bool Raised() const { return raised_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> raised_{false};
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::jthread watcher_;  // last: joined before the members it uses go
};

}  // namespace kombinator

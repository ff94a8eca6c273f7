/*
 * Runs one piece of work at a time on a worker thread and hands its reports and its end back to
 * the object's own thread. StartWork raises the run counter. The worker queues messages tagged
 * with that run under a mutex, and each queued Deliver call pops one of them. Cancel joins the
 * thread and raises the counter, so whatever that run queued is dropped on arrival.
 */
#include "ui/platform/background_job.h"

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() { Cancel(); }

bool BackgroundJob::StartWork(std::function<void(const std::atomic<bool>& stop, const Post& post)> work) {
    if (running_) return false;
    if (thread_.joinable()) thread_.join();
    const std::uint64_t run = ++run_;
    stop_ = false;
    running_ = true;
    thread_ = std::jthread([this, run, work = std::move(work)] {
        const Post post = [this, run](std::function<void()> deliver) { Queue(run, false, std::move(deliver)); };
        work(stop_, post);
        Queue(run, true, {});
    });
    return true;
}

void BackgroundJob::Queue(std::uint64_t run, bool end, std::function<void()> deliver) {
    {
        const std::lock_guard lock(messagesMutex_);
        messages_.push_back({run, end, std::move(deliver)});
    }
    QMetaObject::invokeMethod(this, "Deliver", Qt::QueuedConnection);
}

void BackgroundJob::Deliver() {
    Message message;
    {
        const std::lock_guard lock(messagesMutex_);
        if (messages_.empty()) return;
        message = std::move(messages_.front());
        messages_.pop_front();
    }
    // A message whose run no longer equals run_ (moved on by Cancel or by a later StartWork) is
    // dropped unread.
    if (message.run != run_ || !running_) return;
    if (!message.end) {
        message.deliver();
        return;
    }
    // The end message is the worker's last act, so this join returns at once, and what the work
    // computed is visible to the Finished handler.
    thread_.join();
    running_ = false;
    emit Finished(stop_.load());
}

void BackgroundJob::RequestStop() {
    if (running_) stop_ = true;
}

void BackgroundJob::Cancel() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    running_ = false;
    ++run_;
}

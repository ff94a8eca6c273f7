#pragma once
// One piece of long work on a worker thread, so the window never waits for it: its progress and
// its end reach the user-interface thread through queued signals, and a stop flag ends it early.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class BackgroundJob : public QObject {
    Q_OBJECT
public:
    // Runs on the worker. It reads `stop` often and may call `report` at any rate; each report is
    // handed, in order, to the job's progress handler on the user-interface thread. What it computes
    // it leaves where the Finished handler will read it: the worker has been joined before Finished.
    template <typename P>
    using Report = std::function<void(P)>;
    template <typename P>
    using Work = std::function<void(const std::atomic<bool>& stop, const Report<P>& report)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    // Cancels a running job.
    ~BackgroundJob() override;

    bool Running() const { return running_; }
    // Starts the work on a new thread, its reports of type P going to `onProgress`; false (and
    // nothing started) while a job runs.
    template <typename P>
    bool Start(Work<P> work, std::function<void(const P&)> onProgress) {
        auto handler = std::make_shared<std::function<void(const P&)>>(std::move(onProgress));
        return StartWork([work = std::move(work), handler](const std::atomic<bool>& stop, const Post& post) {
            work(stop, [&post, &handler](P value) {
                post([handler, value = std::move(value)] { (*handler)(value); });
            });
        });
    }
    // Asks the work to end; Finished(true) follows once it has.
    void RequestStop();
    // Stops the work and waits for it; neither Progress nor Finished follows for this run.
    void Cancel();

signals:
    void Finished(bool stopped);

private:
    // A report made into the call that hands it over on the user-interface thread.
    using Post = std::function<void(std::function<void()>)>;
    bool StartWork(std::function<void(const std::atomic<bool>& stop, const Post& post)> work);
    // Called once for every message the worker queued, oldest first.
    Q_INVOKABLE void Deliver();
    void Queue(std::uint64_t run, bool end, std::function<void()> deliver);

    std::jthread thread_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    // Signals queued by an earlier run are dropped when they arrive after Cancel or a new Start.
    std::uint64_t run_ = 0;
    // The worker's messages pass through our own lock rather than inside a queued functor, so a race
    // detector sees the hand-over; Qt's queued call only says that one is waiting.
    struct Message {
        std::uint64_t run = 0;
        bool end = false;
        std::function<void()> deliver;
    };
    std::mutex messagesMutex_;
    std::deque<Message> messages_;
};

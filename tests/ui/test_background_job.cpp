// The worker-thread helper: progress and the end arrive on the user-interface thread, a stop ends
// the work early, a cancel waits for it and drops what it would still have said.
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "ui/platform/background_job.h"

// Each slot hands Start a work function, which gets a stop flag and a Report callback, plus a
// handler for the progress values. A QSignalSpy on Finished lets the test wait for the end. The
// first argument of Finished is false when the work ran to its end and true when a stop ended it.
class TestBackgroundJob : public QObject {
    Q_OBJECT
private slots:
    void ReportsAndFinishesOnTheWindowThread() {
        BackgroundJob job;
        QList<int> seen;
        bool onWindowThread = true;
        const auto onProgress = [&](const int& v) {
            seen.append(v);
            // thread() is this test object's thread, which runs the event loop, so one progress
            // call made on the worker clears the flag.
            onWindowThread = onWindowThread && QThread::currentThread() == thread();
        };
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        int result = 0;
        QVERIFY(job.Start<int>([&](const std::atomic<bool>&, const BackgroundJob::Report<int>& report) {
            for (int i = 1; i <= 3; ++i) report(i);
            result = 42;
        }, onProgress));
        QVERIFY(job.Running());
        // A Start while a run is still going returns false.
        QVERIFY(!job.Start<int>([](const std::atomic<bool>&, const BackgroundJob::Report<int>&) {}, onProgress));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        QVERIFY(onWindowThread);
        QCOMPARE(result, 42);
        QVERIFY(!job.Running());
    }

    void StopEndsTheWorkAndCancelSilencesIt() {
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::Finished);
        int progress = 0;
        const auto counted = [&](const int&) { ++progress; };
        auto untilStopped = [](const std::atomic<bool>& stop, const BackgroundJob::Report<int>& report) {
            while (!stop) {
                report(0);
                QThread::msleep(5);
            }
        };
        QVERIFY(job.Start<int>(untilStopped, counted));
        QTest::qWait(30);
        job.RequestStop();
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().first().toBool(), true);

        QVERIFY(job.Start<int>(untilStopped, counted));
        QTest::qWait(30);
        job.Cancel();
        QVERIFY(!job.Running());
        // The count is reset only after Cancel returns, so any progress that still arrived during
        // the next 50 ms would show as nonzero.
        progress = 0;
        QTest::qWait(50);
        // The one Finished comes from the stopped run, and the cancelled run adds none.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(progress, 0);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundJob)
#include "test_background_job.moc"

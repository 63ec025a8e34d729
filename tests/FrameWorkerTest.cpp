#include "base/FrameWorker.h"
#include "plate/PlateDump.h"
#include "testing/Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <string>
#include <vector>

namespace {

// One frame as the idle loop runs it.
void IdleFrame(TPlate& plate) {
    bool done = true;
    plate.ApplicationEvents1Idle(done);
}

// The dumps before every frame of a session whose frames run on the caller's thread.
std::vector<std::string> DumpsInline(const std::vector<TSessionStep>& steps) {
    TPlate plate;
    std::vector<std::string> dumps;
    for (const TSessionStep& step : steps) {
        if (step.Command.Kind != TCommandKind::Idle) {
            ApplyStep(plate, step);
            continue;
        }
        for (std::int64_t i = 0; i < step.Command.Count; ++i) {
            dumps.push_back(DumpPlate(plate));
            IdleFrame(plate);
        }
    }
    dumps.push_back(DumpPlate(plate));
    return dumps;
}

// The same session with every frame on the worker and the actions that follow a frame posted
// while it is still out, as a user's input arrives during a long frame.
std::vector<std::string> DumpsOnWorker(const std::vector<TSessionStep>& steps) {
    TPlate plate;
    TFrameWorker worker;
    std::vector<std::string> dumps;
    for (const TSessionStep& step : steps) {
        if (step.Command.Kind != TCommandKind::Idle) {
            worker.Post([&plate, step] { ApplyStep(plate, step); });
            continue;
        }
        for (std::int64_t i = 0; i < step.Command.Count; ++i) {
            worker.Finish();
            dumps.push_back(DumpPlate(plate));
            worker.Start([&plate] { IdleFrame(plate); });
        }
    }
    worker.Finish();
    dumps.push_back(DumpPlate(plate));
    return dumps;
}

TEST(FrameWorkerTest, InputDuringFramesTakesEffectAsBetweenIdleCalls) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("session seed " + std::to_string(seed));
        const std::vector<TSessionStep> steps = MakeSession(seed, {40, 160, 120, 6, false});
        const std::vector<std::string> inline_ = DumpsInline(steps);
        const std::vector<std::string> worker = DumpsOnWorker(steps);
        ASSERT_EQ(inline_.size(), worker.size());
        for (std::size_t i = 0; i < inline_.size(); ++i)
            ASSERT_EQ(inline_[i], worker[i]) << "before frame " << i;
    }
}

TEST(FrameWorkerTest, ActionsWaitForTheFrameAndRunInTheirOrder) {
    std::vector<int> order;
    TFrameWorker worker;
    worker.Post([&] { order.push_back(1); });
    // What shows the frame comes before the input that waited for it.
    worker.Start([&] { order.push_back(2); }, [&] { order.push_back(3); });
    worker.Post([&] { order.push_back(4); });
    worker.Post([&] { order.push_back(5); });
    EXPECT_EQ(worker.Waiting(), 2u);
    worker.Finish();
    EXPECT_FALSE(worker.Busy());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(FrameWorkerTest, WaitingForAFrameEndsWhenItEndsOrTheTimeIsUp) {
    std::latch release(1);
    TFrameWorker worker;
    worker.Start([&] { release.wait(); });
    EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(1)));
    EXPECT_TRUE(worker.Busy());
    release.count_down();
    EXPECT_TRUE(worker.WaitFor(std::chrono::hours(1)));
    worker.Finish();
    EXPECT_FALSE(worker.Busy());
}

TEST(FrameWorkerTest, ReportsTheFinishedFrameFromTheWorker) {
    std::mutex m;
    std::condition_variable cv;
    bool told = false;
    TFrameWorker worker([&] {
        std::lock_guard lock(m);
        told = true;
        cv.notify_one();
    });
    worker.Start([] {});
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return told; });
    EXPECT_TRUE(worker.Done());
    lock.unlock();
    worker.Finish();
    EXPECT_FALSE(worker.Done());
}

} // namespace

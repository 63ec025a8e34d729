/*
 * Checks that a pool runs each task of a job once, that jobs from two threads do not mix, and that
 * PartOf splits a range without gaps. The first two tests hand lambdas to Run and read their
 * results as soon as it returns, so they also rely on Run waiting for the whole job.
 */
#include "base/ThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every task of every job runs exactly once, for any number of threads and tasks, job after
// job on the same pool.
TEST(ThreadPool, RunsEveryTaskOnceJobAfterJob) {
    for (const std::int32_t threads : {0, 1, 2, 3, 7}) {
        TThreadPool pool(threads);
        // A request for 0 threads counts as 1.
        EXPECT_EQ(pool.Threads(), std::max(threads, 1));
        for (const std::size_t tasks : {0, 1, 2, 5, 64}) {
            for (int job = 0; job < 3; ++job) {
                std::vector<int> runs(tasks, 0);
                // Plain ints are enough, as each task writes only the element of its own index.
                pool.Run(tasks, [&runs](std::size_t k) { ++runs[k]; });
                EXPECT_EQ(runs, std::vector<int>(tasks, 1))
                    << threads << " threads, " << tasks << " tasks, job " << job;
            }
        }
    }
}

// Jobs handed in from two threads at once run one after the other, each complete.
TEST(ThreadPool, JobsFromTwoThreadsRunInTurn) {
    TThreadPool pool(2);
    std::array<std::atomic<int>, 2> inJob{};
    std::atomic<int> overlaps{0};
    std::array<std::vector<int>, 2> runs;
    auto submit = [&](std::size_t who) {
        for (int job = 0; job < 20; ++job) {
            runs[who].assign(16, 0);
            pool.Run(16, [&, who](std::size_t k) {
                // The own counter goes up before the other is read, so of two tasks running at
                // once the later one to start sees the first.
                ++inJob[who];
                if (inJob[1 - who] != 0)
                    ++overlaps;
                ++runs[who][k];
                --inJob[who];
            });
            // An incomplete job is counted in overlaps too, so the one check at the end covers
            // both.
            if (runs[who] != std::vector<int>(16, 1))
                ++overlaps;
        }
    };
    {
        // The jthread joins at the end of this block, before overlaps is read.
        const std::jthread other(submit, 1);
        submit(0);
    }
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(ThreadPool, PartsCoverTheRangeInOrder) {
    for (const std::size_t count : {0, 1, 7, 100})
        for (const std::size_t parts : {1, 2, 3, 8}) {
            std::size_t next = 0;
            for (std::size_t k = 0; k < parts; ++k) {
                const auto [first, last] = PartOf(count, parts, k);
                EXPECT_EQ(first, next);
                // Seven items in three parts may give no part more than 7 / 3 + 1 = 3.
                EXPECT_LE(last - first, count / parts + 1);
                next = last;
            }
            EXPECT_EQ(next, count) << count << " items in " << parts << " parts";
        }
}

} // namespace

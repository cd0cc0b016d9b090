// Platform seams that no other suite covers: running jobs on more than one thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "myfunc/MyFunc.h"

namespace kelvo {
namespace {

TEST(RunJobs, RunsEveryJobOnceWithAWorkerOfItsOwnRange) {
    for (const int count : {0, 1, 2, 3, 10, 100}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::atomic<bool> workerInRange{true};
        RunJobs(count, [&](int i, int worker) {
            ++runs[static_cast<std::size_t>(i)];
            if (worker < 0 || worker >= count) workerInRange = false;
        });
        for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << i;
        EXPECT_TRUE(workerInRange) << count;
    }
}

TEST(RunJobs, SpreadsJobsOverMoreThanOneThreadUnlessLimited) {
    // Two jobs that each wait for the other can only both see the other on two threads; a
    // job alone gives up after a while.
    std::atomic<int> arrived{0};
    std::atomic<int> metTheOther{0};
    RunJobs(2, [&](int, int) {
        ++arrived;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (arrived < 2 && std::chrono::steady_clock::now() < giveUp) {
        }
        if (arrived == 2) ++metTheOther;
    });
    EXPECT_EQ(metTheOther, 2);

    LimitThreadsForTest(1);
    std::vector<int> workers;
    RunJobs(5, [&](int, int worker) { workers.push_back(worker); }); // one thread: no race
    LimitThreadsForTest(std::nullopt);
    EXPECT_EQ(workers, std::vector<int>(5, 0));
}

TEST(RunJobs, AFailedJobIsThrownToTheCaller) {
    for (const int threads : {1, 2}) {
        LimitThreadsForTest(threads);
        EXPECT_THROW(RunJobs(8,
                             [](int i, int) {
                                 if (i == 5) throw std::runtime_error("job 5");
                             }),
                     std::runtime_error);
    }
    LimitThreadsForTest(std::nullopt);
}

} // namespace
} // namespace kelvo

// The task pool: 100 idle tasks, tasks run from the last to the first until they finish, the
// unload keeps only the tasks marked to survive it, and the watch list shows both counters.
#include "Scripts/Systems/TaskService.h"
#include "Scripts/UI/FpsMonitor.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TaskServiceTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The hook is called by hand, as the service is not added to an engine here. The tests
        // rely on it for their full pool of 100.
        service.AddedToEngine();
    }
    Zumbrat::TaskService service;
};

TEST_F(TaskServiceTest, ATaskRunsEachFrameUntilItReportsDoneAndGoesBackToThePool) {
    EXPECT_EQ(service.PoolCount(), 100);
    EXPECT_EQ(service.ActiveCount(), 0);
    const std::vector<bool> results{false, false, true};
    std::size_t runs = 0;
    // Run only takes a task from the pool. The function is first called by Execute, and its third
    // result, true, ends it.
    service.Run([&] { return results[runs++]; });
    EXPECT_EQ(service.PoolCount(), 99);
    const int active[] = {1, 1, 0};
    const int pooled[] = {99, 99, 100};
    for (int frame = 0; frame < 3; ++frame) {
        service.Execute();
        EXPECT_EQ(service.ActiveCount(), active[frame]) << "frame " << frame;
        EXPECT_EQ(service.PoolCount(), pooled[frame]) << "frame " << frame;
    }
    EXPECT_EQ(runs, 3u);
    EXPECT_EQ(Zumbrat::FpsMonitor::WatchValue("TASK POOL: "), "100");
    EXPECT_EQ(Zumbrat::FpsMonitor::WatchValue("ACTIVE TASKS: "), "0");
}

TEST_F(TaskServiceTest, TasksRunFromTheLastToTheFirst) {
    std::string order;
    // The comma operator appends the letter and then returns false, so this task stays active;
    // only the one adding 'c' ends at once.
    service.Run([&] { return order += 'a', false; });
    service.Run([&] { return order += 'b', false; });
    service.Run([&] { return order += 'c', true; });
    service.Execute();
    service.Execute();
    // The first walk gives "cba" and finishes c, the second gives "ba".
    EXPECT_EQ(order, "cbaba");
}

TEST_F(TaskServiceTest, TheUnloadKillsTheTasksNotMarkedToSurviveIt) {
    int kept = 0;
    int killed = 0;
    // The second argument marks the task to survive the unload; it is off when left out, as in the
    // next call.
    service.Run([&] { return ++kept, false; }, true);
    service.Run([&] { return ++killed, false; });
    service.Deinitialize();
    EXPECT_EQ(service.ActiveCount(), 1);
    // Two tasks left the pool and the killed one went back: 100 - 2 + 1.
    EXPECT_EQ(service.PoolCount(), 99);
    service.Execute();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(killed, 0);
}

TEST_F(TaskServiceTest, AnEmptyPoolMakesANewTask) {
    // One more than the pool holds, so the last Run finds it empty and has to make a task.
    for (int i = 0; i < 101; ++i) service.Run([] { return false; });
    EXPECT_EQ(service.PoolCount(), 0);
    EXPECT_EQ(service.ActiveCount(), 101);
    service.RemovedFromEngine();
    EXPECT_EQ(service.ActiveCount(), 0);
}

} // namespace

#include <gtest/gtest.h>

#include <stdexcept>

#include "bridge/platform_thread.h"
#include "platform/event.h"

namespace {

struct Work {
    bool Once() {
        ++runs;
        return false;
    }
    bool UntilStopped() {
        if (++runs == 3) {
            thirdRun.Set();
            release.Wait(INFINITE);
        }
        return true;
    }
    bool Throw() { throw std::runtime_error("thrown on purpose"); }

    int runs = 0;
    Event thirdRun;
    Event release;
};

TEST(PlatformThread, RunsOnceForEachStart) {
    Work work;
    PlatformThread thread(RunMember<Work, &Work::Once>, &work, "Once");
    thread.Stop();
    thread.Restart();
    thread.Restart([&] { EXPECT_EQ(work.runs, 1); });
    EXPECT_TRUE(thread.IsRunning());
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(work.runs, 2);
}

TEST(PlatformThread, StopsOnlyBetweenTwoCalls) {
    Work work;
    PlatformThread thread(RunMember<Work, &Work::UntilStopped>, &work, "UntilStopped");
    thread.Start();
    work.thirdRun.Wait(INFINITE);
    thread.Stop(20);
    EXPECT_TRUE(thread.IsRunning());

    work.release.Set();
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(work.runs, 3);
}

TEST(PlatformThread, AnExceptionEndsTheThreadAlone) {
    Work work;
    PlatformThread thread(RunMember<Work, &Work::Throw>, &work, "Throw");
    thread.Start();
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(FatalErrorReportDeathTest, PrintsItsTextsUnchangedAndAborts) {
    EXPECT_DEATH(FatalErrorReport("a%s.cpp", 7, "thread_", "CreateThread failed"),
                 "# Fatal error in a%s.cpp, line 7\\s+# Check failed: thread_\\s+"
                 "# CreateThread failed\\s+#");
}

}  // namespace

// The waits whose limits are too long to sit out through the DLL. To a wait, an event that is set
// is as good as a process that has ended.

#include <gtest/gtest.h>

#include "platform/program.h"
#include "system/programs/launcher.h"
#include "system/programs/log_upload.h"

namespace {

TEST(LauncherWait, GivesUpOnceTheLauncherHasBeenGoneForItsLimit) {
    Event report, launcher, cancel;
    launcher.Set();
    EXPECT_FALSE(WaitForLauncherReport(report.get(), launcher.get(), cancel, 1));
    cancel.Set();
    EXPECT_FALSE(WaitForLauncherReport(report.get(), launcher.get(), cancel, INFINITE));
}

TEST(LauncherWait, HasNoLimitWhileTheLauncherRuns) {
    Event launcher, cancel;
    const UniqueHandle report(CreateWaitableTimerW(nullptr, TRUE, nullptr));
    LARGE_INTEGER in50Ms;
    in50Ms.QuadPart = -500'000;
    SetWaitableTimer(report.get(), &in50Ms, 0, nullptr, nullptr, FALSE);
    EXPECT_TRUE(WaitForLauncherReport(report.get(), launcher.get(), cancel, 0));
}

TEST(CabinetWait, EndsAProgramThatOverrunsItsLimit) {
    ProgramOptions options;
    options.creationFlags = CREATE_SUSPENDED | DETACHED_PROCESS;
    const UniqueHandle stuck = StartProgram(L"hostname", options);
    ASSERT_TRUE(stuck);
    EXPECT_FALSE(SucceedsWithin(stuck.get(), 1, Event()));
    EXPECT_EQ(WaitForSingleObject(stuck.get(), 60'000), WAIT_OBJECT_0);
}

}  // namespace

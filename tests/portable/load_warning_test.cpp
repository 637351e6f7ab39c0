#include <gtest/gtest.h>

#include <cmath>

#include "system/machine/load_warning.h"

namespace {

// One object for all the cases, as each verdict has to start from nothing.
TEST(LoadWarning, JudgesEveryThirtiethSample) {
    const struct {
        int samplesAt95;
        uint32_t otherCpuLoad;
        uint32_t lastMemoryLoad;
        const char* warning;
    } cases[] = {
        {15, 94, 94, "CPU"},  // 94.5 rounds up.
        {14, 94, 94, nullptr}, {0, 10, 95, "MEMORY"}, {0, 100, 100, "CPU and MEMORY"},
        {29, 0, 80, nullptr},
    };
    LoadWarning rule;
    for (const auto& [samplesAt95, otherCpuLoad, lastMemoryLoad, warning] : cases) {
        SCOPED_TRACE(samplesAt95);
        for (int sample = 0; sample < 29; ++sample) {
            ASSERT_STREQ(rule.AddSample(sample < samplesAt95 ? 95 : otherCpuLoad, 99), nullptr);
        }
        EXPECT_STREQ(rule.AddSample(otherCpuLoad, lastMemoryLoad), warning);
    }
}

TEST(RoundLoad, TakesNonsenseAsZero) {
    for (const double reading : {std::nan(""), HUGE_VAL, -HUGE_VAL, 3e9, -0.4}) {
        EXPECT_EQ(RoundLoad(reading), 0u) << reading;
    }
}

}  // namespace

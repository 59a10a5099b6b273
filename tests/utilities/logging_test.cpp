#include <gtest/gtest.h>

#include "utilities/logging.h"

using namespace vantor;
using namespace std::chrono;

TEST(LogFormat, MillisecondsAlwaysMicrosecondsOnlyWhenSet) {
    const auto base = system_clock::from_time_t(0) + hours(24 * 365);
    const auto withMs = base + milliseconds(123);
    const auto withUs = base + microseconds(123456);
    EXPECT_TRUE(formatLogTime(withMs).endsWith(".123"));
    EXPECT_TRUE(formatLogTime(withUs).endsWith(".123456"));
    EXPECT_TRUE(formatLogTime(base).endsWith(".000"));
}

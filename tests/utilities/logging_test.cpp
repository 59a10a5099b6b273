#include <gtest/gtest.h>

#include <stdexcept>

#include "utilities/logging.h"

using namespace vantor;
using namespace std::chrono;

TEST(LogFormat, MillisecondsAlwaysMicrosecondsOnlyWhenSet) {
    const auto base = system_clock::from_time_t(0) + hours(24 * 365);
    struct Case {
        system_clock::duration offset;
        const char* ending;
    } cases[] = {
        {microseconds(0), ".000"},         {milliseconds(123), ".123"},
        {microseconds(123456), ".123456"}, {microseconds(1), ".000001"},
        {microseconds(999999), ".999999"},
    };
    for (const Case& c : cases) {
        const QString text = formatLogTime(base + c.offset);
        EXPECT_TRUE(text.endsWith(c.ending)) << text.toStdString();
        EXPECT_EQ(text.indexOf('.'), 19) << text.toStdString();  // "yyyy-MM-dd HH:mm:ss"
    }
}

TEST(Logging, AFailingSinkDoesNotStopOtherSinksOrReachTheCaller) {
    int delivered = 0;
    const int bad = Logging::addSink([](const LogRecord&) { throw std::runtime_error("boom"); });
    const int good = Logging::addSink([&](const LogRecord&) { ++delivered; });
    EXPECT_NO_THROW(Logger("x").info("hello"));
    Logging::removeSink(bad);
    Logging::removeSink(good);
    EXPECT_EQ(delivered, 1);
}

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <sys/stat.h>

#include "utilities/single_instance.h"

using namespace vantor;

namespace {

int mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(SingleInstance, ALaterStartAsksTheRunningOneToShowItsWindowOnce) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/vantor";
    auto first = std::make_unique<SingleInstance>(folder);
    ASSERT_EQ(first->acquire(), SingleInstance::Outcome::First);
    EXPECT_EQ(mode(folder + "/vantor.lock"), 0600);
    int shown = 0;
    QObject::connect(first.get(), &SingleInstance::showRequested, [&] { ++shown; });

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        SingleInstance later(folder);
        EXPECT_EQ(later.acquire(), SingleInstance::Outcome::AlreadyRunning);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown == start; }, 5000));
        QTest::qWait(3 * SingleInstance::kRequestPollMs);
        EXPECT_EQ(shown, start);
    }

    // Once the running one has ended, the next start is the one.
    first.reset();
    SingleInstance next(folder);
    EXPECT_EQ(next.acquire(), SingleInstance::Outcome::First);
    EXPECT_EQ(shown, 2);
}

}  // namespace

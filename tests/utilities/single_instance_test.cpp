#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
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

// A lock file as QLockFile writes it, naming `pid` as its holder: the lines of a real one with
// the first (the process id) replaced.
void writeLock(const QString& path, qint64 pid) {
    QByteArrayList lines;
    {
        QLockFile real(path);
        ASSERT_TRUE(real.tryLock(0));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        lines = f.readAll().split('\n');
    }
    ASSERT_GE(lines.size(), 3);
    lines[0] = QByteArray::number(pid);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join('\n'));
}

// A process that stays until the test ends it.
std::unique_ptr<QProcess> startSleeping(const QString& program) {
    auto process = std::make_unique<QProcess>();
    process->start(program, {"60"});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

TEST(SingleInstance, ALeftoverLockIsTakenUnlessAnotherVantorHoldsIt) {
    QTemporaryDir dir;
    // A copy of sleep under this program's name runs as "another VANTOR" would.
    const QString sameName = dir.filePath(QCoreApplication::applicationName());
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), sameName));
    ASSERT_TRUE(QFile::setPermissions(sameName, QFile::ReadOwner | QFile::ExeOwner));
    auto otherProgram = startSleeping("sleep");
    auto otherVantor = startSleeping(sameName);
    auto ended = startSleeping("sleep");
    const qint64 endedId = ended->processId();
    ended->kill();
    ASSERT_TRUE(ended->waitForFinished());

    const struct {
        const char* holder;
        qint64 pid;
        SingleInstance::Outcome outcome;
    } cases[] = {
        // A killed run whose process id came back to this one (always 32 for wine's first).
        {"this process", QCoreApplication::applicationPid(), SingleInstance::Outcome::First},
        {"an ended process", endedId, SingleInstance::Outcome::First},
        {"another program", otherProgram->processId(), SingleInstance::Outcome::First},
        {"another VANTOR", otherVantor->processId(), SingleInstance::Outcome::AlreadyRunning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        const QString folder = dir.filePath(c.holder);
        ASSERT_TRUE(QDir().mkpath(folder));
        writeLock(folder + "/vantor.lock", c.pid);
        SingleInstance next(folder);
        EXPECT_EQ(next.acquire(), c.outcome);
        qint64 holder = 0;
        QString host, app;
        QLockFile(folder + "/vantor.lock").getLockInfo(&holder, &host, &app);
        EXPECT_EQ(holder, c.outcome == SingleInstance::Outcome::First
                              ? QCoreApplication::applicationPid()
                              : c.pid);
    }
    otherProgram->kill();
    otherVantor->kill();
    otherProgram->waitForFinished();
    otherVantor->waitForFinished();
}

}  // namespace

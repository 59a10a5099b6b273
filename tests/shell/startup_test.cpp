// The app's start-up without any view: captures begin with the capture tab never built, also
// when the database could not be opened.
#include <gtest/gtest.h>
#include <QTest>
#include <atomic>
#include <future>

#include "app_context.h"
#include "application/base_timer.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "log_capture.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "scheduler_access.h"
#include "startup.h"
#include "temp_home.h"
#include "utilities/serial_worker.h"
#include "utilities/settings_store.h"

namespace vantor {
namespace {

TEST(Startup, CapturesBeginWithoutAnyViewAlsoWithoutADatabase) {
    struct Case {
        const char* name;
        bool databaseOpens;
        std::vector<QString> warnings;
    } cases[] = {
        {"database open", true, {}},
        {"database failed",
         false,
         {"startup: opening the database failed: file is not a database",
          "image_service: capture kept; its row waits for the database."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        SettingsStore store{SettingsStore::defaultFilePath()};
        test::FakeImageRepository* repository = nullptr;
        test::FakeCaptureRepository* capture = nullptr;
        // 09:05 is due with the default interval: the timers' first tick captures.
        test::FixedClock clock{test::at(2022, 7, 31, 9, 5)};
        AppContext root{
            store, nullptr,
            AppContext::Factories{[&] {
                                      auto made = std::make_unique<test::FakeCaptureRepository>();
                                      capture = made.get();
                                      return made;
                                  },
                                  [&](AppPreferences&) {
                                      auto made = std::make_unique<test::FakeImageRepository>();
                                      made->open = false;
                                      made->failOpen = !c.databaseOpens;
                                      repository = made.get();
                                      return made;
                                  },
                                  [&] {
                                      return std::make_unique<BaseTimer>(
                                          std::make_unique<InlineWorker>(), clock);
                                  }}};
        test::LogCapture log;

        Startup(root).startServices();
        EXPECT_EQ(root.startupNotifier().database(),
                  c.databaseOpens ? StartupNotifier::Stage::Ready : StartupNotifier::Stage::Failed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return capture && capture->captures == 1; }, 10000));
        EXPECT_EQ(repository->images.size(), c.databaseOpens ? 1u : 0u);
        std::vector<QString> warnings;
        for (const QString& line : log.lines) {
            if (line.startsWith("startup:") || line.contains("not recorded") ||
                line.contains("capture kept")) {
                warnings.push_back(line.section(" filename=", 0, 0));
            }
        }
        EXPECT_EQ(warnings, c.warnings);
        // No capture tab, nor anything it needs, was made.
        EXPECT_FALSE(root.made().timelineNotifiers);
        EXPECT_FALSE(root.made().activityNotifier);
    }
}

// The app quits while a capture runs on the scheduler's worker: the capture finishes, its row
// written, before anything it uses goes, and its result, due on the UI thread, is dropped.
TEST(Startup, QuittingWhileACaptureIsInFlightLetsItFinishFirst) {
    struct Flight {
        std::promise<void> started, release;
        std::atomic<bool> finished = false;
        std::size_t rowsAtTheEnd = 0;
    } flight;
    // Holds the grab until the scheduler's worker is being ended.
    struct HeldCapture : test::FakeCaptureRepository {
        Flight& flight;
        explicit HeldCapture(Flight& f) : flight(f) {}
        std::optional<QString> captureScreen(const QString& path, int scale, int quality) override {
            flight.started.set_value();
            flight.release.get_future().wait();
            const auto written = FakeCaptureRepository::captureScreen(path, scale, quality);
            flight.finished = true;
            return written;
        }
    };
    struct CountedRepository : test::FakeImageRepository {
        Flight& flight;
        explicit CountedRepository(Flight& f) : flight(f) {}
        ~CountedRepository() override { flight.rowsAtTheEnd = images.size(); }
    };
    struct ReleasingWorker : WorkerThread {
        Flight& flight;
        explicit ReleasingWorker(Flight& f) : WorkerThread(QStringLiteral("capture")), flight(f) {}
        // Before the thread is joined, so the job is still running while the app ends.
        ~ReleasingWorker() override { flight.release.set_value(); }
    };

    test::TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
    test::FixedClock clock{test::at(2022, 7, 31, 9, 5)};
    auto context = std::make_unique<AppContext>(
        store, nullptr,
        AppContext::Factories{
            [&] { return std::make_unique<HeldCapture>(flight); },
            [&](AppPreferences&) { return std::make_unique<CountedRepository>(flight); },
            [&] {
                return std::make_unique<BaseTimer>(std::make_unique<ReleasingWorker>(flight),
                                                   clock);
            }});
    Startup(*context).startServices();
    bool capturedReported = false;
    QObject watcher;
    QObject::connect(&context->timer(), &BaseTimer::captured, &watcher,
                     [&] { capturedReported = true; });

    BaseTimerTestAccess::tick(context->timer());
    flight.started.get_future().wait();
    context.reset();
    QCoreApplication::processEvents();

    EXPECT_TRUE(flight.finished);
    EXPECT_EQ(flight.rowsAtTheEnd, 1u);
    EXPECT_FALSE(capturedReported);
}

}  // namespace
}  // namespace vantor

#pragma once

#include <gtest/gtest.h>
#include <QDir>

#include "application/image_service.h"
#include "fake_clock.h"
#include "fake_repositories.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/settings_store.h"

namespace vantor::test {

inline constexpr Date kDay{20220731};

// A real ImageService over storage in memory, with the clock at 31 July 2022, 09:04:57.
class TimelineFixture : public ::testing::Test {
  protected:
    TimelineFixture() : store(home.configHome() + "/settings.json"), prefs(store, nullptr) {
        clock.at = at(2022, 7, 31, 9, 4, 57);
    }
    // Seconds of kDay as an instant.
    static QDateTime t(std::int64_t seconds) { return kDay.toDateTime().addSecs(seconds); }

    TempHome home;
    FakeImageRepository repo;
    FakeCaptureRepository capture;
    FixedClock clock;
    SettingsStore store;
    AppPreferences prefs;
    ImageService imageService{repo, capture, clock, prefs};
};

// Counts a state holder's notifications.
struct NotifyCount {
    int count = 0;
    QMetaObject::Connection connection;
    explicit NotifyCount(ChangeNotifier& n) {
        connection = QObject::connect(&n, &ChangeNotifier::changed, [this] { ++count; });
    }
    ~NotifyCount() { QObject::disconnect(connection); }
    NotifyCount(const NotifyCount&) = delete;
    NotifyCount& operator=(const NotifyCount&) = delete;
};

}  // namespace vantor::test

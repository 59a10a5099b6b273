#pragma once

#include <gtest/gtest.h>
#include <QDir>

#include "application/image_service.h"
#include "fake_image_repository.h"
#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/date_time_generator.h"
#include "utilities/settings_store.h"

namespace vantor::test {

class FixedClock : public DateTimeGenerator {
  public:
    QDateTime time;
    QDateTime now() const override { return time; }
};

inline QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::LocalTime);
}

inline constexpr Date kDay{20220731};

// A real ImageService over storage in memory, with the clock at 31 July 2022, 09:04:57.
class TimelineFixture : public ::testing::Test {
  protected:
    TimelineFixture() : store(home.configHome() + "/settings.json"), prefs(store, nullptr) {
        clock.time = at(2022, 7, 31, 9, 4, 57);
    }
    // Seconds of kDay as an instant.
    static QDateTime t(std::int64_t seconds) { return kDay.toDateTime().addSecs(seconds); }

    TempHome home;
    FakeImageRepository repo;
    NoCaptureRepository capture;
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

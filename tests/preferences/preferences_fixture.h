#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "temp_home.h"
#include "utilities/app_preferences.h"
#include "utilities/autostart.h"
#include "utilities/logging.h"
#include "utilities/settings_store.h"
#include "wait_for.h"

namespace vantor::test {

inline void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Start at logon that can be told to fail.
class FakeAutostart : public Autostart {
  public:
    MOCK_METHOD(void, enable, (const QString& appName, const QString& executablePath), (override));
    MOCK_METHOD(void, disable, (const QString& appName), (override));
};

// The warnings logged while it lives.
class LogCapture {
  public:
    LogCapture() {
        _id = Logging::addSink([this](const LogRecord& record) {
            if (record.level.value >= Level::WARNING.value)
                warnings << record.loggerName + QStringLiteral(": ") + record.message;
        });
    }
    ~LogCapture() { Logging::removeSink(_id); }
    QStringList warnings;

  private:
    int _id = 0;
};

// A temporary home with the app's settings file in it.
class PreferencesTest : public ::testing::Test {
  protected:
    // What a fresh run would read from the file.
    std::optional<qint64> storedInt(const char* key) const {
        return SettingsStore(SettingsStore::defaultFilePath()).getInt(key);
    }
    std::optional<QString> storedString(const char* key) const {
        return SettingsStore(SettingsStore::defaultFilePath()).getString(key);
    }

    TempHome home;
    SettingsStore store{SettingsStore::defaultFilePath()};
};

}  // namespace vantor::test

#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace vantor::test {

// Puts the process in another time zone for as long as it lives. The host may set TZ itself, so
// tests that need a zone set it here rather than rely on the machine's.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* zone)
        : _saved(qgetenv("TZ")), _had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneGuard() {
        if (_had)
            qputenv("TZ", _saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

  private:
    QByteArray _saved;
    bool _had;
};

}  // namespace vantor::test

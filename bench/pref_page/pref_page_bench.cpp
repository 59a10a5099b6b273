// The preferences page with many stored windows kept out: the time from building the page until
// it is loaded and painted, and the growth of the resident memory, for 10,000 and 30,000 stored
// patterns against the peer in the same run, a page with none. Target: the long lists open about
// as fast as the empty one. Real widgets on the offscreen platform (or any other given by
// QT_QPA_PLATFORM) in a 720 x 480 window.
//
//   pref_page_bench [rounds]     (default 5)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "l10n/l10n.h"
#include "presentation/notifier/base/pref_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/view/base/pref_page.h"
#include "utilities/app_preferences.h"
#include "utilities/settings_store.h"

using namespace vantor;

namespace {

// Resident memory in kB (Linux), 0 where unknown.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

class PaintWatch : public QObject {
  public:
    QObject* wanted = nullptr;
    bool seen = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == wanted) seen = true;
        return false;
    }
};

struct Run {
    double ms;
    long kb;
};

Run open(const QString& home, int patterns) {
    SettingsStore store(home + QStringLiteral("/settings-%1.json").arg(patterns));
    AppPreferences preferences(store, nullptr);
    QJsonArray list;
    for (int i = 0; i < patterns; ++i) {
        list.append(QJsonObject{{QStringLiteral("pattern"), QStringLiteral("window %1").arg(i)}});
    }
    preferences.setImageDirectory(home + "/image");
    preferences.setDatabaseDirectory(home + "/db");
    store.setArray(AppPreferences::kWindowPatterns, list);
    LocaleNotifier locale(preferences);
    PrefNotifier notifier(preferences);
    const long before = residentKb();
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    PrefPage page(notifier, locale, lookupL10n(QLocale(QLocale::English)));
    page.resize(720, 480);
    page.show();
    while (timer.elapsed() < 60000) {
        QCoreApplication::processEvents();
        if (page.state() == PrefPage::State::Ready && !watch.wanted) {
            watch.wanted = &page;
            page.update();
        }
        if (watch.seen) break;
    }
    const Run run{double(timer.nsecsElapsed()) / 1e6, residentKb() - before};
    qApp->removeEventFilter(&watch);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // Every setting, folders included, lives in the temporary folder.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    open(home.path(), 0);  // fonts and styles load once
    double peer = 0;
    for (const int patterns : {0, 10000, 30000}) {
        std::vector<double> ms;
        long kb = 0;
        for (int r = 0; r < rounds; ++r) {
            const Run run = open(home.path(), patterns);
            ms.push_back(run.ms);
            kb = std::max(kb, run.kb);
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        if (patterns == 0) peer = median;
        std::printf(
            "%6d stored patterns: median %8.1f ms (%5.1f x the empty list), "
            "resident memory +%ld kB\n",
            patterns, median, median / peer, kb);
    }
    return 0;
}

#include "presentation/notifier/locale_notifier.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QThread>
#include <stdexcept>

#include "l10n/l10n.h"
#include "utilities/app_preferences.h"
#include "utilities/logging.h"

namespace vantor {

namespace {

const Logger& log() {
    static const auto* logger = new Logger("locale_notifier");
    return *logger;
}

QString languageCode(const QLocale& locale) {
    return QLocale::languageToCode(locale.language());
}

}  // namespace

LocaleNotifier::LocaleNotifier(AppPreferences& appPreferences, QObject* parent)
    : ChangeNotifier(parent),
      _appPreferences(appPreferences),
      _locale(QStringLiteral("en")),
      _languages{{QStringLiteral("en"), lookupL10n(QLocale(QLocale::English)).languageName()},
                 {QStringLiteral("ja"), lookupL10n(QLocale(QLocale::Japanese)).languageName()}} {}

LocaleNotifier::~LocaleNotifier() {
    if (_qtTranslator) QCoreApplication::removeTranslator(_qtTranslator.get());
}

void LocaleNotifier::checkThread() const {
    if (QThread::currentThread() != thread())
        throw std::logic_error("the language is switched on the UI thread only");
}

void LocaleNotifier::initialize() {
    checkThread();
    const std::optional<QString> stored = _appPreferences.getLanguageCode();
    for (const Language& language : _languages) {
        if (stored && *stored == language.code) {
            _locale = QLocale(language.code);
            applyFormattingAndTranslations(language.code);
            return;
        }
    }
    // Neither the system's language nor an unknown stored one is used.
    applyFormattingAndTranslations(QString());
}

void LocaleNotifier::setLocale(const QLocale& locale) {
    checkThread();
    if (!isSupportedL10n(locale)) {
        lookupL10n(locale);  // throws with the message that names the locale
    }
    _locale = locale;
    const QString code = languageCode(locale);
    _appPreferences.setLanguageCode(code);
    applyFormattingAndTranslations(code);
    notifyListeners();
}

void LocaleNotifier::applyFormattingAndTranslations(const QString& code) {
    QLocale::setDefault(code.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                       : QLocale(code));

    if (_qtTranslator) {
        QCoreApplication::removeTranslator(_qtTranslator.get());
        _qtTranslator.reset();
    }
    // Qt's own controls (dialog buttons and the like) are English unless a translation is loaded.
    if (code != QLatin1String("ja") || !QCoreApplication::instance()) return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        log().info("Qt's Japanese texts (qtbase_ja) not found in " + folder +
                   "; its own controls stay English");
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    _qtTranslator = std::move(translator);
}

}  // namespace vantor

#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QThread>
#include <stdexcept>

#include "l10n/l10n_en.h"
#include "l10n/l10n_ja.h"

namespace vantor {

namespace {

// QLocale has already replaced outdated codes when it parsed the name.
QString languageCode(const QLocale& locale) {
    return QLocale::languageToCode(locale.language());
}

// The locale as written in messages: "fr", "fr_CA"; "C" for the neutral locale.
QString localeText(const QLocale& locale) {
    if (locale.language() == QLocale::C) return QStringLiteral("C");
    return locale.bcp47Name().replace('-', '_');
}

const L10nEn english;
const L10nJa japanese;

}  // namespace

bool isSupportedL10n(const QLocale& locale) {
    const QString code = languageCode(locale);
    return code == QLatin1String("en") || code == QLatin1String("ja");
}

const L10n& lookupL10n(const QLocale& locale) {
    const QString code = languageCode(locale);
    if (code == QLatin1String("en")) return english;
    if (code == QLatin1String("ja")) return japanese;
    throw std::invalid_argument(
        "L10n.delegate failed to load unsupported locale \"" + localeText(locale).toStdString() +
        "\". Only English (\"en\") and Japanese (\"ja\") texts exist; a locale is looked up only "
        "after isSupportedL10n() accepted it.");
}

QString L10n::aboutTitle() const {
    return QStringLiteral("About VANTOR");
}

QString L10n::legalNotice() const {
    return QStringLiteral("© 2026 the VANTOR developers. Released under the MIT License.");
}

QString L10n::licenceMissing() const {
    return QStringLiteral("The licence text is missing: %1");
}

const L10n& L10n::of() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        throw std::logic_error(
            "the text table of the language setting is read on the UI thread only; a worker is "
            "handed the table it needs");
    }
    return of(QLocale());
}

const L10n& L10n::of(const QLocale& locale) {
    return isSupportedL10n(locale) ? lookupL10n(locale) : english;
}

}  // namespace vantor

#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

#include "presentation/notifier/change_notifier.h"

namespace vantor {

class AppPreferences;

// One language the texts can be shown in.
struct Language {
    QString code;  // stored under "language"
    QString name;  // shown in the language list, in the language itself
};

// The language of the app's texts. Keeps Qt's default locale (date formatting) and Qt's own
// translations (qtbase) in line with it, and notifies when the user picks another language.
// Only the UI thread reads that locale (L10n::of()), so it is switched there only: initialize()
// and setLocale() on another thread than this object's throw std::logic_error, changing nothing.
class LocaleNotifier : public ChangeNotifier {
    Q_OBJECT
  public:
    explicit LocaleNotifier(AppPreferences& appPreferences, QObject* parent = nullptr);
    ~LocaleNotifier() override;

    // Language "en" until initialize() or setLocale() say otherwise.
    const QLocale& locale() const { return _locale; }
    // English, then Japanese.
    const std::vector<Language>& languages() const { return _languages; }

    // Applies the stored language when it is one of languages(); otherwise the texts stay
    // English and dates use English (United States), whatever the system's language. Does not
    // notify.
    void initialize();

    // Switches to `locale`, stores its language and notifies. Throws std::invalid_argument for a
    // language without texts (nothing changes) and std::runtime_error when the setting cannot be
    // stored (the locale has changed, listeners are not notified).
    void setLocale(const QLocale& locale);

  private:
    void checkThread() const;
    void applyFormattingAndTranslations(const QString& code);

    AppPreferences& _appPreferences;
    QLocale _locale;
    std::vector<Language> _languages;
    std::unique_ptr<QTranslator> _qtTranslator;
};

}  // namespace vantor

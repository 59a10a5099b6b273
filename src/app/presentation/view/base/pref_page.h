#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "presentation/notifier/base/pref_notifier.h"
#include "utilities/app_preferences.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vantor {

class KeepDaysSlider;
class TagRuleModel;
class WindowPatternModel;
class L10n;
class LocaleNotifier;
class PrefNotifier;
struct PrefTexts;

// Opens a folder chooser at `initial` and gives the chosen folder's full path, or nothing when
// the user cancels.
using FolderChooser = std::function<std::optional<QString>(QWidget* parent, const QString& caption,
                                                           const QString& initial)>;
// The platform's own folder dialog.
std::optional<QString> chooseFolderNatively(QWidget* parent, const QString& caption,
                                            const QString& initial);

// Asks what saving a new database folder does with the database: Copy or StartNew, or, when
// `databaseThere`, UseExisting; nothing when the user cancels.
using DatabaseMoveChooser = std::function<std::optional<DatabaseMove>(
    QWidget* parent, const QString& caption, const PrefTexts& texts, bool databaseThere)>;
// A message box with those choices, "Copy" the default.
std::optional<DatabaseMove> askDatabaseMove(QWidget* parent, const QString& caption,
                                            const PrefTexts& texts, bool databaseThere);

// A folder row: the text field, the "..." button and, below the field, why the folder was
// refused.
struct FolderRow {
    QLineEdit* field = nullptr;
    QToolButton* button = nullptr;
    QLabel* problem = nullptr;
};

// The preferences tab. Loads the settings into PrefNotifier each time it is built (a progress
// indicator meanwhile, "Error occurred!" when loading fails), then shows one row per setting
// under a fixed-width label column, and "Save". The language applies at once; every other edit
// waits for "Save".
class PrefPage : public QWidget {
    Q_OBJECT
  public:
    enum class State { Loading, Failed, Ready };
    static constexpr int kLabelWidth = 200;

    PrefPage(PrefNotifier& prefNotifier, LocaleNotifier& localeNotifier, const L10n& l10n,
             QWidget* parent = nullptr);

    // Tests give a chooser that opens no dialog.
    void setFolderChooser(FolderChooser chooser) { _chooseFolder = std::move(chooser); }
    void setDatabaseMoveChooser(DatabaseMoveChooser chooser) {
        _chooseDatabaseMove = std::move(chooser);
    }

    State state() const { return _state; }
    // The controls, once the page is Ready.
    QComboBox* languageBox() const { return _languageBox; }
    QCheckBox* launchAtStartupBox() const { return _launchAtStartupBox; }
    const FolderRow& databaseRow() const { return _databaseRow; }
    const FolderRow& captureRow() const { return _captureRow; }
    QComboBox* frequencyBox() const { return _frequencyBox; }
    // Under the interval: "Error occurred!" while the stored interval is none of the choices.
    QLabel* frequencyProblem() const { return _frequencyProblem; }
    QLabel* keepDaysText() const { return _keepDaysText; }
    KeepDaysSlider* keepDaysSlider() const { return _keepDaysSlider; }
    QLabel* spaceText() const { return _spaceText; }
    QPushButton* saveButton() const { return _saveButton; }
    // Beside "Save": the write that failed, and the notice that a new database folder waits for
    // the next start.
    QLabel* failureText() const { return _failureText; }
    QLabel* noticeText() const { return _noticeText; }

    // The privacy group.
    QCheckBox* skipWhenLockedBox() const { return _skipWhenLockedBox; }
    QCheckBox* trackWindowsBox() const { return _trackWindowsBox; }
    QCheckBox* recordTitlesBox() const { return _recordTitlesBox; }
    QCheckBox* skipWhenIdleBox() const { return _skipWhenIdleBox; }
    QSpinBox* idleMinutesBox() const { return _idleMinutesBox; }
    // One row per window kept out (see WindowPatternModel).
    QTableView* patternView() const { return _patternView; }
    QLineEdit* patternField() const { return _patternField; }
    QPushButton* addPatternButton() const { return _addPatternButton; }

    // The rules group: one row per rule (see TagRuleModel), the line under it about the current
    // rule (what it matches of today, or why its text cannot be saved), and the buttons.
    QTableView* ruleView() const { return _ruleView; }
    QLabel* ruleStatus() const { return _ruleStatus; }
    QPushButton* addRuleButton() const { return _addRuleButton; }
    QPushButton* moveRuleUpButton() const { return _moveRuleUpButton; }
    QPushButton* moveRuleDownButton() const { return _moveRuleDownButton; }
    QPushButton* removeRuleButton() const { return _removeRuleButton; }

  private:
    void _load();
    QWidget* _buildForm();
    // A row of the form: the label in the fixed-width column (none when empty), the control, and
    // an optional line under the control.
    void _addRow(const QString& label, QWidget* control, QWidget* below = nullptr);
    // A folder row: text field, "..." button and, below, why the folder was refused.
    void _addFolderRow(FolderRow& row, const QString& label,
                       std::function<void(const QString&)> set);
    QWidget* _keepDaysControl();
    // A group's title over a line like the page's own, across both columns.
    void _addGroupTitle(QWidget* body, const QString& text, const QString& objectName);
    void _addPrivacyGroup(QWidget* body);
    void _redrawPatterns();
    void _addPattern();
    void _addRulesGroup(QWidget* body);
    void _redrawRules();
    // The current rule's row, or none.
    std::optional<std::size_t> _currentRule() const;
    void _selectRule(std::size_t index, bool edit);
    void _redraw();
    void _chooseLanguage(int index);
    void _save();
    void _showFailure(const QString& setting, const QString& reason);

    PrefNotifier& _prefNotifier;
    LocaleNotifier& _localeNotifier;
    const L10n& _l10n;
    const PrefTexts& _texts;
    FolderChooser _chooseFolder = chooseFolderNatively;
    DatabaseMoveChooser _chooseDatabaseMove = askDatabaseMove;
    State _state = State::Loading;
    QWidget* _content = nullptr;

    QGridLayout* _rows = nullptr;
    QComboBox* _languageBox = nullptr;
    QCheckBox* _launchAtStartupBox = nullptr;
    FolderRow _databaseRow;
    FolderRow _captureRow;
    QComboBox* _frequencyBox = nullptr;
    QLabel* _frequencyProblem = nullptr;
    QLabel* _keepDaysText = nullptr;
    KeepDaysSlider* _keepDaysSlider = nullptr;
    QLabel* _spaceText = nullptr;
    QPushButton* _saveButton = nullptr;
    QLabel* _failureText = nullptr;
    QLabel* _noticeText = nullptr;

    QCheckBox* _skipWhenLockedBox = nullptr;
    QCheckBox* _trackWindowsBox = nullptr;
    QCheckBox* _recordTitlesBox = nullptr;
    QCheckBox* _skipWhenIdleBox = nullptr;
    QSpinBox* _idleMinutesBox = nullptr;
    QTableView* _patternView = nullptr;
    WindowPatternModel* _patternModel = nullptr;
    QLabel* _noPatternsText = nullptr;
    QLabel* _patternLimitText = nullptr;
    QLineEdit* _patternField = nullptr;
    QPushButton* _addPatternButton = nullptr;

    QTableView* _ruleView = nullptr;
    TagRuleModel* _ruleModel = nullptr;
    QLabel* _ruleStatus = nullptr;
    QLabel* _noRulesText = nullptr;
    QPushButton* _addRuleButton = nullptr;
    QPushButton* _moveRuleUpButton = nullptr;
    QPushButton* _moveRuleDownButton = nullptr;
    QPushButton* _removeRuleButton = nullptr;
};

}  // namespace vantor

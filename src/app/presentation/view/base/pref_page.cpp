#include "presentation/view/base/pref_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "l10n/l10n.h"
#include "l10n/pref_texts.h"
#include "presentation/notifier/base/pref_notifier.h"
#include "presentation/notifier/locale_notifier.h"
#include "presentation/view/base/content_swap.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/keep_days_slider.h"
#include "presentation/view/base/pref_lists.h"
#include "presentation/view/base/progress_indicator.h"
#include "presentation/view/base/theme.h"
#include "utilities/app_preferences.h"
#include "utilities/file_system.h"
#include "utilities/folder_check.h"
#include "utilities/logging.h"

namespace vantor {

namespace {

const Logger logger(QStringLiteral("pref_page"));

const QColor kProblemColor(theme::kProblem);

QLabel* problemLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kProblemColor);
    label->setPalette(palette);
    label->hide();
    return label;
}

// A row label names its setting with a colon; a message names it without.
QString settingName(const QString& label) {
    QString name = label.trimmed();
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) name.chop(1);
    return name;
}

void showProblem(const FolderRow& row, const QString& text) {
    row.problem->setText(text);
    row.problem->setVisible(!text.isEmpty());
}

}  // namespace

std::optional<QString> chooseFolderNatively(QWidget* parent, const QString& caption,
                                            const QString& initial) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, caption, initial);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<DatabaseMove> askDatabaseMove(QWidget* parent, const QString& caption,
                                            const PrefTexts& texts, bool databaseThere) {
    QMessageBox box(QMessageBox::Question, caption,
                    databaseThere ? texts.databaseAlreadyThere : texts.databaseMoveQuestion,
                    QMessageBox::Cancel, parent);
    std::vector<std::pair<QAbstractButton*, DatabaseMove>> choices;
    const auto add = [&](const QString& text, DatabaseMove move) {
        choices.emplace_back(box.addButton(text, QMessageBox::AcceptRole), move);
    };
    if (databaseThere) {
        add(texts.useDatabaseThere, DatabaseMove::UseExisting);
    } else {
        add(texts.copyDatabase, DatabaseMove::Copy);
        add(texts.startNewDatabase, DatabaseMove::StartNew);
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(choices.front().first));
    box.exec();
    for (const auto& [button, move] : choices) {
        if (box.clickedButton() == button) return move;
    }
    return std::nullopt;
}

PrefPage::PrefPage(PrefNotifier& prefNotifier, LocaleNotifier& localeNotifier, const L10n& l10n,
                   QWidget* parent)
    : QWidget(parent),
      _prefNotifier(prefNotifier),
      _localeNotifier(localeNotifier),
      _l10n(l10n),
      _texts(prefTexts(l10n)) {
    setObjectName(QStringLiteral("prefPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _content = swapContent(layout, nullptr, new ProgressIndicator(this));
    connect(&_prefNotifier, &PrefNotifier::changed, this, &PrefPage::_redraw);
    // From the event loop, so the indicator is up while the settings load.
    QTimer::singleShot(0, this, &PrefPage::_load);
}

void PrefPage::_load() {
    try {
        _prefNotifier.initParams(_l10n);
    } catch (const std::exception& error) {
        _state = State::Failed;
        logger.warning(QStringLiteral("loading the preferences failed: %1")
                           .arg(QString::fromUtf8(error.what())));
        auto* label = new QLabel(_l10n.errorOccurred(), this);
        label->setObjectName(QStringLiteral("errorText"));
        label->setAlignment(Qt::AlignCenter);
        _content = swapContent(layout(), _content, label);
        return;
    }
    QWidget* form = _buildForm();
    _state = State::Ready;
    // The fields take the loaded folders once, as the platform writes paths; from then on they
    // keep what the user types.
    _databaseRow.field->setText(shownFolderPath(_prefNotifier.databaseDirectory()));
    _captureRow.field->setText(shownFolderPath(_prefNotifier.captureDirectory()));
    _redraw();
    _content = swapContent(layout(), _content, form);
}

QWidget* PrefPage::_buildForm() {
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 14, 24, 24);
    column->setSpacing(12);

    // The title clears the menu button laid over the top-left corner.
    auto* title = new QLabel(_l10n.preferences(), body);
    title->setObjectName(QStringLiteral("title"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * theme::kHeadingScale);
    title->setFont(font);
    title->setContentsMargins(40, 0, 0, 0);
    column->addWidget(title);
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    _rows = new QGridLayout();
    column->addLayout(_rows);
    _rows->setHorizontalSpacing(16);
    _rows->setVerticalSpacing(14);
    _rows->setColumnMinimumWidth(0, kLabelWidth);
    _rows->setColumnStretch(1, 1);

    // 1. Language: applied and stored at once.
    _languageBox = new QComboBox(body);
    const QString current = QLocale::languageToCode(_localeNotifier.locale().language());
    for (const Language& language : _localeNotifier.languages()) {
        _languageBox->addItem(language.name, language.code);
        if (language.code == current) _languageBox->setCurrentIndex(_languageBox->count() - 1);
    }
    connect(_languageBox, &QComboBox::activated, this, &PrefPage::_chooseLanguage);
    _addRow(_l10n.language(), _languageBox);

    // 2. Launch at startup, its text to the right of the box.
    _launchAtStartupBox = new QCheckBox(_l10n.launchAtStartup(), body);
    connect(_launchAtStartupBox, &QCheckBox::toggled, &_prefNotifier,
            &PrefNotifier::setLaunchAtStartup);
    _addRow(QString(), _launchAtStartupBox);

    // 3, 4. The folders.
    _addFolderRow(_databaseRow, _l10n.databaseDirectory(),
                  [this](const QString& text) { _prefNotifier.setDatabaseDirectory(text); });
    _addFolderRow(_captureRow, _l10n.captureDirectory(),
                  [this](const QString& text) { _prefNotifier.setCaptureDirectory(text); });

    // 5. The interval.
    _frequencyBox = new QComboBox(body);
    _frequencyBox->setMinimumContentsLength(10);
    connect(_frequencyBox, &QComboBox::activated, this, [this](int row) {
        _prefNotifier.setCaptureFrequency(_frequencyBox->itemData(row).toLongLong());
    });
    _frequencyProblem = problemLabel(body);
    _frequencyProblem->setObjectName(QStringLiteral("frequencyProblem"));
    _frequencyProblem->setText(_l10n.errorOccurred());
    _addRow(_l10n.captureFrequency(), _frequencyBox, _frequencyProblem);

    // 6. Keep days, with what the captures take on disk below.
    QWidget* keepDays = _keepDaysControl();
    _spaceText = new QLabel(body);
    _spaceText->setObjectName(QStringLiteral("spaceText"));
    _spaceText->setWordWrap(true);
    _spaceText->setForegroundRole(QPalette::PlaceholderText);
    _addRow(_l10n.keepCaptureFiles(), keepDays, _spaceText);

    // Further groups of settings go here, above "Save", which saves them all.
    _addPrivacyGroup(body);
    _addRulesGroup(body);

    // 7. Save, at the left, with what it had to say beside it.
    auto* saveRow = new QHBoxLayout();
    saveRow->setSpacing(16);
    _saveButton = new QPushButton(_l10n.save(), body);
    _saveButton->setMinimumWidth(96);
    connect(_saveButton, &QPushButton::clicked, this, &PrefPage::_save);
    saveRow->addWidget(_saveButton, 0, Qt::AlignTop);
    auto* messages = new QVBoxLayout();
    messages->setSpacing(4);
    _failureText = problemLabel(body);
    _failureText->setObjectName(QStringLiteral("failureText"));
    _noticeText = new QLabel(body);
    _noticeText->setObjectName(QStringLiteral("noticeText"));
    _noticeText->setWordWrap(true);
    _noticeText->hide();
    messages->addWidget(_failureText);
    messages->addWidget(_noticeText);
    saveRow->addLayout(messages, 1);
    column->addSpacing(8);
    column->addLayout(saveRow);
    column->addStretch(1);

    scroll->setWidget(body);
    return scroll;
}

void PrefPage::_addRow(const QString& label, QWidget* control, QWidget* below) {
    const int row = _rows->rowCount();
    if (!label.isEmpty()) {
        auto* text = new QLabel(label, control->parentWidget());
        text->setFixedWidth(kLabelWidth);
        text->setWordWrap(true);
        _rows->addWidget(text, row, 0);
    }
    const bool compact = qobject_cast<QComboBox*>(control) || qobject_cast<QCheckBox*>(control);
    _rows->addWidget(control, row, 1, compact ? Qt::AlignLeft : Qt::Alignment());
    // A message under the control keeps the label level with the control itself.
    if (below) _rows->addWidget(below, row + 1, 1);
}

void PrefPage::_addFolderRow(FolderRow& row, const QString& label,
                             std::function<void(const QString&)> set) {
    auto* box = new QWidget(_rows->parentWidget());
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    row.field = new QLineEdit(box);
    row.button = new QToolButton(box);
    row.button->setText(QStringLiteral("..."));
    row.problem = problemLabel(_rows->parentWidget());
    line->addWidget(row.field, 1);
    line->addWidget(row.button);

    connect(row.field, &QLineEdit::textChanged, this,
            [set = std::move(set)](const QString& text) { set(storedFolderPath(text)); });
    connect(row.field, &QLineEdit::textEdited, row.problem, &QLabel::hide);
    FolderRow* target = &row;
    connect(row.button, &QToolButton::clicked, this, [this, target, caption = settingName(label)] {
        QPointer<PrefPage> self(this);
        const std::optional<QString> chosen =
            _chooseFolder(this, caption, storedFolderPath(target->field->text()));
        // The dialog runs its own event loop; the page may have gone meanwhile.
        if (!self || !chosen) return;
        target->field->setText(shownFolderPath(storedFolderPath(*chosen)));
        target->problem->hide();
    });
    _addRow(label, box, row.problem);
}

QWidget* PrefPage::_keepDaysControl() {
    auto* box = new QWidget(_rows->parentWidget());
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    _keepDaysText = new QLabel(box);
    _keepDaysText->setObjectName(QStringLiteral("keepDaysText"));
    // Room for the widest value, so the slider does not shift while it moves.
    _keepDaysText->setMinimumWidth(
        _keepDaysText->fontMetrics().horizontalAdvance(QStringLiteral("14") + _l10n.days()) + 8);
    _keepDaysSlider = new KeepDaysSlider(box);
    connect(_keepDaysSlider, &KeepDaysSlider::daysChosen, &_prefNotifier,
            &PrefNotifier::setKeepCaptureDays);
    line->addWidget(_keepDaysText);
    line->addWidget(_keepDaysSlider, 1);
    return box;
}

void PrefPage::_addGroupTitle(QWidget* body, const QString& text, const QString& objectName) {
    auto* title = new QLabel(text, body);
    title->setObjectName(objectName);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    title->setFont(font);
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    const int row = _rows->rowCount();
    _rows->addWidget(title, row, 0, 1, 2);
    _rows->addWidget(divider, row + 1, 0, 1, 2);
}

void PrefPage::_addPrivacyGroup(QWidget* body) {
    _addGroupTitle(body, _texts.privacy, QStringLiteral("privacyTitle"));

    _skipWhenLockedBox = new QCheckBox(_texts.skipWhenLocked, body);
    connect(_skipWhenLockedBox, &QCheckBox::toggled, &_prefNotifier,
            &PrefNotifier::setSkipWhenLocked);
    _addRow(QString(), _skipWhenLockedBox);

    // "Don't capture after [5 minutes] without keyboard or mouse input".
    auto* idle = new QWidget(body);
    auto* idleLine = new QHBoxLayout(idle);
    idleLine->setContentsMargins(0, 0, 0, 0);
    idleLine->setSpacing(8);
    _skipWhenIdleBox = new QCheckBox(_texts.idleBefore, idle);
    _idleMinutesBox = new QSpinBox(idle);
    _idleMinutesBox->setRange(AppPreferences::kMinIdleMinutes, AppPreferences::kMaxIdleMinutes);
    _idleMinutesBox->setSuffix(_l10n.minutes());
    auto* after = new QLabel(_texts.idleAfter, idle);
    after->setWordWrap(true);
    idleLine->addWidget(_skipWhenIdleBox);
    idleLine->addWidget(_idleMinutesBox);
    idleLine->addWidget(after, 1);
    connect(_skipWhenIdleBox, &QCheckBox::toggled, &_prefNotifier, &PrefNotifier::setSkipWhenIdle);
    connect(_idleMinutesBox, &QSpinBox::valueChanged, &_prefNotifier,
            &PrefNotifier::setIdleMinutes);
    _addRow(QString(), idle);

    // The windows kept out: one table, rows painted as they scroll into view, then a field to
    // add one.
    auto* windows = new QWidget(body);
    auto* column = new QVBoxLayout(windows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _patternView = makePrefTable(windows);
    _patternView->setObjectName(QStringLiteral("patternView"));
    _patternView->horizontalHeader()->hide();
    _patternView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _patternModel = new WindowPatternModel(
        _prefNotifier, _texts, icons::cross(palette().color(QPalette::ButtonText)), _patternView);
    _patternView->setModel(_patternModel);
    const auto removePattern = [this](int row) {
        if (row >= 0) _prefNotifier.removeWindowPattern(std::size_t(row));
    };
    _patternView->setItemDelegateForColumn(WindowPatternModel::RemoveColumn,
                                           new RowButtonDelegate(removePattern, _patternView));
    auto* header = _patternView->horizontalHeader();
    header->setSectionResizeMode(WindowPatternModel::PatternColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(WindowPatternModel::SkipColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(WindowPatternModel::RemoveColumn, QHeaderView::Fixed);
    header->resizeSection(WindowPatternModel::RemoveColumn,
                          _patternView->verticalHeader()->defaultSectionSize());
    auto* removeKey = new QShortcut(QKeySequence::Delete, _patternView);
    removeKey->setContext(Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, [this, removePattern] {
        if (_patternView->currentIndex().isValid())
            removePattern(_patternView->currentIndex().row());
    });
    column->addWidget(_patternView);
    _noPatternsText = new QLabel(_texts.noPatterns, windows);
    _noPatternsText->setObjectName(QStringLiteral("noPatternsText"));
    _noPatternsText->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(_noPatternsText);
    _patternLimitText =
        new QLabel(_texts.patternLimit.arg(AppPreferences::kMaxWindowPatterns), windows);
    _patternLimitText->setObjectName(QStringLiteral("patternLimitText"));
    _patternLimitText->setWordWrap(true);
    _patternLimitText->setForegroundRole(QPalette::PlaceholderText);
    _patternLimitText->hide();
    column->addWidget(_patternLimitText);
    auto* addLine = new QHBoxLayout();
    addLine->setSpacing(6);
    _patternField = new QLineEdit(windows);
    _patternField->setObjectName(QStringLiteral("patternField"));
    _patternField->setPlaceholderText(_texts.patternPlaceholder);
    _addPatternButton = new QPushButton(_texts.addPattern, windows);
    addLine->addWidget(_patternField, 1);
    addLine->addWidget(_addPatternButton);
    column->addLayout(addLine);
    connect(_patternField, &QLineEdit::returnPressed, this, &PrefPage::_addPattern);
    connect(_addPatternButton, &QPushButton::clicked, this, &PrefPage::_addPattern);
    auto* hint = new QLabel(_texts.hiddenWindowsHint, body);
    hint->setObjectName(QStringLiteral("hiddenWindowsHint"));
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);
    const int windowsRow = _rows->rowCount();
    _addRow(_texts.hiddenWindows, windows, hint);
    // The label stays level with the first line of the list, however long the list grows.
    if (QLayoutItem* label = _rows->itemAtPosition(windowsRow, 0)) {
        label->setAlignment(Qt::AlignTop);
        label->widget()->setContentsMargins(0, 4, 0, 0);
    }

    _trackWindowsBox = new QCheckBox(_texts.trackWindows, body);
    connect(_trackWindowsBox, &QCheckBox::toggled, &_prefNotifier, &PrefNotifier::setTrackWindows);
    _addRow(QString(), _trackWindowsBox);
    _recordTitlesBox = new QCheckBox(_texts.recordTitles, body);
    connect(_recordTitlesBox, &QCheckBox::toggled, &_prefNotifier, &PrefNotifier::setRecordTitles);
    _addRow(QString(), _recordTitlesBox);
}

void PrefPage::_addPattern() {
    if (_prefNotifier.addWindowPattern(_patternField->text()))
        _patternField->clear();
    else
        _patternField->selectAll();
}

void PrefPage::_redrawPatterns() {
    const auto& patterns = _prefNotifier.windowPatterns();
    _patternModel->sync();
    _patternView->setVisible(!patterns.empty());
    fitPrefTable(_patternView, int(patterns.size()), 1, 8);
    _noPatternsText->setVisible(patterns.empty());
    // Full: also what a longer stored list was cut to.
    const bool full = patterns.size() >= AppPreferences::kMaxWindowPatterns;
    _patternLimitText->setVisible(full);
    _patternField->setEnabled(!full);
    _addPatternButton->setEnabled(!full);
}

void PrefPage::_redraw() {
    if (_state != State::Ready) return;
    {
        const QSignalBlocker blocker(_launchAtStartupBox);
        _launchAtStartupBox->setChecked(_prefNotifier.launchAtStartup());
    }
    {
        const QSignalBlocker blocker(_frequencyBox);
        const auto& choices = _prefNotifier.captureFrequencies();
        bool same = _frequencyBox->count() == int(choices.size());
        for (int i = 0; same && i < _frequencyBox->count(); ++i)
            same = _frequencyBox->itemText(i) == choices[i].label;
        if (!same) {
            _frequencyBox->clear();
            for (const CaptureFrequency& choice : choices)
                _frequencyBox->addItem(choice.label, choice.index);
        }
        _frequencyBox->setCurrentIndex(
            _frequencyBox->findData(_prefNotifier.captureFrequencyIndex()));
    }
    _frequencyProblem->setVisible(_prefNotifier.captureFrequencyInvalid());
    const qint64 days = _prefNotifier.keepCaptureDays();
    _keepDaysText->setText(QString::number(days) + _l10n.days());
    _keepDaysSlider->setDays(days);
    _spaceText->setText(
        _texts.space(_prefNotifier.captureSpace(), days, _prefNotifier.captureRate()));

    for (auto [box, on] : {std::pair{_skipWhenLockedBox, _prefNotifier.skipWhenLocked()},
                           std::pair{_skipWhenIdleBox, _prefNotifier.skipWhenIdle()},
                           std::pair{_trackWindowsBox, _prefNotifier.trackWindows()},
                           std::pair{_recordTitlesBox, _prefNotifier.recordTitles()}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    {
        const QSignalBlocker blocker(_idleMinutesBox);
        _idleMinutesBox->setValue(int(_prefNotifier.idleMinutes()));
    }
    _idleMinutesBox->setEnabled(_prefNotifier.skipWhenIdle());
    _recordTitlesBox->setEnabled(_prefNotifier.trackWindows());
    _redrawPatterns();
    _redrawRules();
}

void PrefPage::_addRulesGroup(QWidget* body) {
    _addGroupTitle(body, _texts.rules, QStringLiteral("rulesTitle"));

    auto* rules = new QWidget(body);
    auto* column = new QVBoxLayout(rules);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _ruleView = makePrefTable(rules);
    _ruleView->setObjectName(QStringLiteral("ruleView"));
    _ruleView->setEditTriggers(QAbstractItemView::AllEditTriggers);
    _ruleModel = new TagRuleModel(_prefNotifier, _texts, _ruleView);
    _ruleView->setModel(_ruleModel);
    _ruleView->setItemDelegate(new TagRuleDelegate(_prefNotifier, _texts, _ruleView));
    auto* header = _ruleView->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionResizeMode(TagRuleModel::FieldColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(TagRuleModel::TextColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TagRuleModel::TagColumn, QHeaderView::Interactive);
    const QFontMetrics metrics = _ruleView->fontMetrics();
    // The text keeps most of the width at the smallest window; the field list shows in full.
    header->resizeSection(TagRuleModel::FieldColumn,
                          std::min(metrics.horizontalAdvance(_texts.ruleFieldEither) + 40, 170));
    header->resizeSection(TagRuleModel::TagColumn, 130);
    connect(_ruleView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PrefPage::_redrawRules);
    column->addWidget(_ruleView);

    _noRulesText = new QLabel(rules);
    _noRulesText->setObjectName(QStringLiteral("noRulesText"));
    _noRulesText->setWordWrap(true);
    _noRulesText->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(_noRulesText);
    _ruleStatus = new QLabel(rules);
    _ruleStatus->setObjectName(QStringLiteral("ruleStatus"));
    _ruleStatus->setWordWrap(true);
    _ruleStatus->setTextFormat(Qt::PlainText);
    column->addWidget(_ruleStatus);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    _addRuleButton = new QPushButton(_texts.addRule, rules);
    _moveRuleUpButton = new QPushButton(_texts.moveRuleUp, rules);
    _moveRuleDownButton = new QPushButton(_texts.moveRuleDown, rules);
    _removeRuleButton = new QPushButton(_texts.removeRule, rules);
    for (QPushButton* button :
         {_addRuleButton, _moveRuleUpButton, _moveRuleDownButton, _removeRuleButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(_addRuleButton, &QPushButton::clicked, this, [this] {
        if (const auto added = _prefNotifier.addTagRule()) _selectRule(*added, true);
    });
    for (const auto& [button, step] :
         {std::pair{_moveRuleUpButton, -1}, std::pair{_moveRuleDownButton, 1}}) {
        connect(button, &QPushButton::clicked, this, [this, step = step] {
            const auto current = _currentRule();
            if (!current) return;
            if (const auto moved = _prefNotifier.moveTagRule(*current, step))
                _selectRule(*moved, false);
        });
    }
    connect(_removeRuleButton, &QPushButton::clicked, this, [this] {
        const auto current = _currentRule();
        if (!current) return;
        _prefNotifier.removeTagRule(*current);
        if (!_prefNotifier.tagRules().empty())
            _selectRule(std::min(*current, _prefNotifier.tagRules().size() - 1), false);
    });

    auto* hint = new QLabel(_texts.rulesHint, body);
    hint->setObjectName(QStringLiteral("rulesHint"));
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    hint->setForegroundRole(QPalette::PlaceholderText);
    _addRow(QString(), rules, hint);
}

std::optional<std::size_t> PrefPage::_currentRule() const {
    const QModelIndex current = _ruleView->currentIndex();
    if (!current.isValid() || std::size_t(current.row()) >= _prefNotifier.tagRules().size())
        return std::nullopt;
    return std::size_t(current.row());
}

void PrefPage::_selectRule(std::size_t index, bool edit) {
    const QModelIndex cell = _ruleModel->index(int(index), TagRuleModel::TextColumn);
    _ruleView->setCurrentIndex(cell);
    _ruleView->scrollTo(cell);
    if (edit) {
        _ruleView->setFocus();
        _ruleView->edit(cell);
    }
}

void PrefPage::_redrawRules() {
    if (_state != State::Ready) return;
    const auto& rules = _prefNotifier.tagRules();
    _ruleModel->sync();
    _ruleView->setVisible(!rules.empty());
    fitPrefTable(_ruleView, int(rules.size()), 1, 6);
    const bool noTags = _prefNotifier.tags().empty();
    _noRulesText->setText(noTags ? _texts.rulesNeedATag : _texts.noRules);
    _noRulesText->setVisible(rules.empty());
    _addRuleButton->setEnabled(!noTags);

    const std::optional<std::size_t> current = _currentRule();
    _moveRuleUpButton->setEnabled(current && *current > 0);
    _moveRuleDownButton->setEnabled(current && *current + 1 < rules.size());
    _removeRuleButton->setEnabled(current.has_value());
    QString status;
    bool problem = false;
    if (current) {
        if (const auto found = _prefNotifier.tagRuleProblem(*current)) {
            status = _texts.ruleProblem(*found);
            problem = true;
        } else {
            status = _texts.ruleMatchLine(_prefNotifier.tagRuleSecondsToday(*current));
        }
    }
    _ruleStatus->setText(status);
    _ruleStatus->setVisible(!status.isEmpty());
    QPalette palette = _ruleStatus->palette();
    palette.setColor(QPalette::WindowText,
                     problem ? kProblemColor : this->palette().color(QPalette::PlaceholderText));
    _ruleStatus->setPalette(palette);
}

void PrefPage::_chooseLanguage(int index) {
    const QString code = _languageBox->itemData(index).toString();
    if (code == QLocale::languageToCode(_localeNotifier.locale().language())) return;
    QPointer<PrefPage> self(this);
    try {
        // The root rebuilds every screen in the new language, this page included.
        _localeNotifier.setLocale(QLocale(code));
    } catch (const std::exception& error) {
        logger.warning(
            QStringLiteral("storing the language failed: %1").arg(QString::fromUtf8(error.what())));
        if (self) _showFailure(_l10n.language(), QString::fromUtf8(error.what()));
    }
}

void PrefPage::_save() {
    showProblem(_databaseRow, {});
    showProblem(_captureRow, {});
    _failureText->hide();
    _noticeText->hide();
    // A new database folder: ask what to do with the database, unless the folder will be refused.
    DatabaseMove move = DatabaseMove::StartNew;
    if (_prefNotifier.databaseDirectoryMoving() &&
        checkFolder(_prefNotifier.databaseDirectory()).ok()) {
        QPointer<PrefPage> self(this);
        const std::optional<DatabaseMove> chosen =
            _chooseDatabaseMove(this, settingName(_l10n.databaseDirectory()), _texts,
                                _prefNotifier.databaseInNewDirectory());
        // The box runs its own event loop; the page may have gone meanwhile.
        if (!self || !chosen) return;
        move = *chosen;
    }
    PrefNotifier::SaveResult result;
    try {
        result = _prefNotifier.save(move);
        if (result.refusedRule) {
            // The rule's row shows its problem under the list, and the line beside Save says so.
            _selectRule(*result.refusedRule, false);
            const auto problem = _prefNotifier.tagRuleProblem(*result.refusedRule);
            _failureText->setText(_texts.ruleRefused.arg(*result.refusedRule + 1)
                                      .arg(problem ? _texts.ruleProblem(*problem) : QString()));
            _failureText->show();
        }
    } catch (const std::exception& error) {
        logger.severe(QStringLiteral("saving the preferences failed: %1")
                          .arg(QString::fromUtf8(error.what())));
        _failureText->setText(_l10n.errorOccurred());
        _failureText->show();
        return;
    }
    _redraw();  // a saved interval repairs one edited by hand
    showProblem(_databaseRow, _texts.folderProblem(result.databaseDirectory));
    showProblem(_captureRow, _texts.folderProblem(result.captureDirectory));
    if (result.failedField) {
        using Field = PrefNotifier::Field;
        QString label;
        switch (*result.failedField) {
            case Field::DatabaseDirectory:
                label = _l10n.databaseDirectory();
                break;
            case Field::CaptureDirectory:
                label = _l10n.captureDirectory();
                break;
            case Field::CaptureFrequency:
                label = _l10n.captureFrequency();
                break;
            case Field::KeepCaptureDays:
                label = _l10n.keepCaptureFiles();
                break;
            case Field::LaunchAtStartup:
                label = _l10n.launchAtStartup();
                break;
            case Field::SkipWhenLocked:
                label = _texts.skipWhenLocked;
                break;
            case Field::SkipWhenIdle:
            case Field::IdleMinutes:
                label = _texts.idleBefore;
                break;
            case Field::WindowPatterns:
                label = _texts.hiddenWindows;
                break;
            case Field::TrackWindows:
                label = _texts.trackWindows;
                break;
            case Field::RecordTitles:
                label = _texts.recordTitles;
                break;
            case Field::TagRules:
                label = _texts.rules;
                break;
        }
        if (result.databaseExists) {
            _failureText->setText(_texts.databaseNotReplaced);
            _failureText->show();
        } else {
            _showFailure(label, result.failure);
        }
    }
    if (result.databaseDirectoryChanged) {
        _noticeText->setText(result.databaseCopied ? _texts.databaseCopied
                                                   : _texts.databaseNextStart);
        _noticeText->show();
    }
}

void PrefPage::_showFailure(const QString& setting, const QString& reason) {
    _failureText->setText(_texts.saveFailed.arg(settingName(setting), reason));
    _failureText->show();
}

}  // namespace vantor

#include "presentation/view/base/pref_lists.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "domain/model/tag.h"
#include "l10n/pref_texts.h"
#include "presentation/notifier/base/pref_notifier.h"
#include "presentation/view/base/theme.h"

namespace vantor {

namespace {

const QColor kProblemColor(theme::kProblem);

QIcon swatch(std::uint32_t color) {
    QPixmap square(12, 12);
    square.fill(QColor::fromRgba(color));
    return QIcon(square);
}

const Tag* tagOf(const std::vector<Tag>& tags, std::int64_t id) {
    const auto found =
        std::find_if(tags.begin(), tags.end(), [id](const Tag& tag) { return tag.id == id; });
    return found == tags.end() ? nullptr : &*found;
}

}  // namespace

template <typename Item>
void PrefListModel<Item>::syncWith(const std::vector<Item>& items) {
    const std::size_t before = _shown.size(), after = items.size();
    if (before == after) {
        std::vector<int> changed;
        for (std::size_t i = 0; i < after; ++i) {
            if (!(_shown[i] == items[i])) changed.push_back(int(i));
        }
        _shown = items;
        for (const int row : changed)
            emit this->dataChanged(this->index(row, 0), this->index(row, this->columnCount() - 1));
        return;
    }
    // The first row that differs; with one row more or less, the rest must match shifted by one.
    const std::size_t common = std::min(before, after);
    std::size_t first = 0;
    while (first < common && _shown[first] == items[first]) ++first;
    if (after + 1 == before && std::equal(items.begin() + std::ptrdiff_t(first), items.end(),
                                          _shown.begin() + std::ptrdiff_t(first) + 1)) {
        this->beginRemoveRows({}, int(first), int(first));
        _shown = items;
        this->endRemoveRows();
    } else if (after == before + 1 && first == before) {
        this->beginInsertRows({}, int(before), int(before));
        _shown = items;
        this->endInsertRows();
    } else {
        this->beginResetModel();
        _shown = items;
        this->endResetModel();
    }
}

template class PrefListModel<WindowPattern>;
template class PrefListModel<TagRule>;

WindowPatternModel::WindowPatternModel(PrefNotifier& prefNotifier, const PrefTexts& texts,
                                       QIcon cross, QObject* parent)
    : PrefListModel(parent), _prefNotifier(prefNotifier), _texts(texts), _cross(std::move(cross)) {
    sync();
}

void WindowPatternModel::sync() {
    syncWith(_prefNotifier.windowPatterns());
}

int WindowPatternModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WindowPatternModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= _shown.size()) return {};
    const WindowPattern& pattern = _shown[std::size_t(index.row())];
    switch (index.column()) {
        case PatternColumn:
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return pattern.pattern;
            break;
        case SkipColumn:
            if (role == Qt::DisplayRole) return _texts.skipWhileFocused;
            if (role == Qt::CheckStateRole)
                return pattern.skipWhenFocused ? Qt::Checked : Qt::Unchecked;
            break;
        case RemoveColumn:
            if (role == Qt::DecorationRole) return _cross;
            if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
                return _texts.removePattern;
            break;
    }
    return {};
}

Qt::ItemFlags WindowPatternModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == SkipColumn) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool WindowPatternModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.column() != SkipColumn || role != Qt::CheckStateRole) return false;
    _prefNotifier.setSkipWhenFocused(std::size_t(index.row()), value.toInt() == Qt::Checked);
    return true;
}

TagRuleModel::TagRuleModel(PrefNotifier& prefNotifier, const PrefTexts& texts, QObject* parent)
    : PrefListModel(parent), _prefNotifier(prefNotifier), _texts(texts) {
    sync();
}

void TagRuleModel::sync() {
    syncWith(_prefNotifier.tagRules());
}

int TagRuleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TagRuleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= _shown.size()) return {};
    const TagRule& rule = _shown[std::size_t(index.row())];
    switch (index.column()) {
        case FieldColumn:
            if (role == Qt::DisplayRole) return _texts.ruleField(rule.field);
            if (role == Qt::EditRole) return int(rule.field);
            break;
        case TextColumn: {
            if (role == Qt::DisplayRole || role == Qt::EditRole) return rule.text;
            const std::optional<TagRuleTextProblem> problem = checkTagRuleText(rule.text);
            if (role == Qt::ForegroundRole && problem) return kProblemColor;
            if (role == Qt::ToolTipRole) return problem ? _texts.ruleProblem(*problem) : rule.text;
            break;
        }
        case TagColumn: {
            const Tag* tag = tagOf(_prefNotifier.tags(), rule.tagId);
            if (role == Qt::EditRole) return qint64(rule.tagId);
            if (!tag) break;
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return tag->title;
            if (role == Qt::DecorationRole) return swatch(tag->color);
            break;
        }
    }
    return {};
}

QVariant TagRuleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case FieldColumn:
            return _texts.ruleFieldColumn;
        case TextColumn:
            return _texts.ruleTextColumn;
        case TagColumn:
            return _texts.ruleTagColumn;
    }
    return {};
}

Qt::ItemFlags TagRuleModel::flags(const QModelIndex&) const {
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TagRuleModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const std::size_t row = std::size_t(index.row());
    switch (index.column()) {
        case FieldColumn:
            _prefNotifier.setTagRuleField(row, TagRuleField(value.toInt()));
            return true;
        case TextColumn:
            _prefNotifier.setTagRuleText(row, value.toString());
            return true;
        case TagColumn:
            _prefNotifier.setTagRuleTag(row, value.toLongLong());
            return true;
    }
    return false;
}

TagRuleDelegate::TagRuleDelegate(PrefNotifier& prefNotifier, const PrefTexts& texts,
                                 QObject* parent)
    : QStyledItemDelegate(parent), _prefNotifier(prefNotifier), _texts(texts) {}

QWidget* TagRuleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    auto* self = const_cast<TagRuleDelegate*>(this);
    if (index.column() == TagRuleModel::TextColumn) {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        return line;
    }
    auto* box = new QComboBox(parent);
    if (index.column() == TagRuleModel::FieldColumn) {
        for (const TagRuleField field :
             {TagRuleField::App, TagRuleField::Title, TagRuleField::Either})
            box->addItem(_texts.ruleField(field), int(field));
    } else {
        for (const Tag& tag : _prefNotifier.tags())
            box->addItem(swatch(tag.color), tag.title, qint64(tag.id));
    }
    connect(box, &QComboBox::activated, self, [self, box] { emit self->commitData(box); });
    return box;
}

void TagRuleDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The text comes back at every key press: setting it again would move the caret.
        if (line->text() != value.toString()) line->setText(value.toString());
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(box->findData(value));
    }
}

void TagRuleDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text());
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() >= 0) model->setData(index, box->currentData());
    }
}

RowButtonDelegate::RowButtonDelegate(std::function<void(int row)> clicked, QObject* parent)
    : QStyledItemDelegate(parent), _clicked(std::move(clicked)) {}

void RowButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QIcon icon = cell.icon;
    cell.icon = QIcon();
    cell.features &= ~QStyleOptionViewItem::HasDecoration;
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    icon.paint(painter, option.rect, Qt::AlignCenter);
}

bool RowButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            option.rect.contains(mouse->position().toPoint())) {
            _clicked(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QTableView* makePrefTable(QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 12);
    table->horizontalHeader()->setHighlightSections(false);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

void fitPrefTable(QTableView* table, int rows, int fewest, int most) {
    const int shown = std::clamp(rows, fewest, most);
    int height = 2 * table->frameWidth() + shown * table->verticalHeader()->defaultSectionSize();
    if (!table->horizontalHeader()->isHidden())
        height += table->horizontalHeader()->sizeHint().height();
    table->setFixedHeight(height);
}

}  // namespace vantor

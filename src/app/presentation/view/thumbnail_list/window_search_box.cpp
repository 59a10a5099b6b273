#include "presentation/view/thumbnail_list/window_search_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/l10n.h"
#include "presentation/notifier/window/window_search_notifier.h"

namespace vantor {

WindowSearchBox::WindowSearchBox(WindowSearchNotifier& search, QWidget* parent)
    : QWidget(parent), _search(search), _field(new QLineEdit(this)), _list(new QListWidget(this)) {
    setObjectName(QStringLiteral("windowSearch"));
    _field->setObjectName(QStringLiteral("windowSearchField"));
    _field->setPlaceholderText(L10n::of().searchWindows());
    _field->setClearButtonEnabled(true);
    _list->setObjectName(QStringLiteral("windowSearchList"));
    _list->setUniformItemSizes(true);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setTextElideMode(Qt::ElideRight);
    _list->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(_field);
    column->addWidget(_list);
    _field->installEventFilter(this);
    _list->installEventFilter(this);

    connect(_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { _search.setQuery(text); });
    connect(_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(_list->row(item)); });
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(_list->row(item)); });
    connect(&_search, &ChangeNotifier::changed, this, &WindowSearchBox::_showResults);
    // The notifier outlives the box; a query typed in an earlier tab shows no stale list.
    _search.setQuery(QString());
}

void WindowSearchBox::focusField() {
    _field->setFocus(Qt::ShortcutFocusReason);
    _field->selectAll();
}

void WindowSearchBox::clear() {
    _field->clear();
    _list->hide();
    emit resized();
}

void WindowSearchBox::_showResults() {
    _list->clear();
    const auto& results = _search.results();
    const bool searched =
        _search.ready() && _search.query().size() >= WindowSearchNotifier::kMinimumLength;
    if (!searched) {
        _list->hide();
        emit resized();
        return;
    }
    if (results.empty()) {
        auto* none = new QListWidgetItem(
            _search.failed() ? L10n::of().errorOccurred() : L10n::of().noWindowMatches(), _list);
        none->setFlags(Qt::NoItemFlags);
    }
    for (const WindowEvent& event : results) {
        auto* item = new QListWidgetItem(WindowSearchNotifier::rowText(event), _list);
        item->setToolTip(item->text());
    }
    _list->show();
    emit resized();
}

void WindowSearchBox::choose(int row) {
    const auto& results = _search.results();
    if (row < 0 || row >= static_cast<int>(results.size())) return;
    const WindowEvent event = results[static_cast<std::size_t>(row)];
    emit chosen(event);
}

QSize WindowSearchBox::sizeHint() const {
    int height = _field->sizeHint().height();
    if (_list->isVisibleTo(this)) {
        const int rows = std::clamp(_list->count(), 1, kVisibleRows);
        height += 2 + rows * std::max(_list->sizeHintForRow(0), 1) + 2 * _list->frameWidth();
    }
    return {kWidth, height};
}

bool WindowSearchBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        clear();
        return true;
    }
    if (watched == _field &&
        (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return ||
         key->key() == Qt::Key_Enter) &&
        _list->isVisible() && !_search.results().empty()) {
        if (key->key() == Qt::Key_Down) {
            _list->setFocus();
            _list->setCurrentRow(0);
        } else {
            choose(0);
        }
        return true;
    }
    if (watched == _list && key->key() == Qt::Key_Up && _list->currentRow() == 0) {
        _field->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantor

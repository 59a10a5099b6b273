#include "presentation/view/tag/tag_list.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/theme.h"
#include "presentation/view/tag/tag_edit.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("tag_list"));
const QColor kBlue = theme::accent();
}  // namespace

TagList::TagList(TagNotifier& tagNotifier, const L10n& l10n, QWidget* parent)
    : QWidget(parent), _tagNotifier(tagNotifier), _l10n(l10n) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QLabel(l10n.tags(), this);
    header->setObjectName(QStringLiteral("tagsHeader"));
    header->setContentsMargins(16, 16, 16, 12);
    QFont font = header->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setBold(true);
    header->setFont(font);
    layout->addWidget(header);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: rgba(255,255,255,40);"));
    layout->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("tagScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    _rowsLayout = new QVBoxLayout(content);
    _rowsLayout->setContentsMargins(0, 4, 0, 4);
    _rowsLayout->setSpacing(0);
    _rowsLayout->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    connect(&_tagNotifier, &TagNotifier::changed, this, &TagList::_rebuild);
    _rebuild();
}

std::vector<TagEdit*> TagList::rows() const {
    std::vector<TagEdit*> result;
    for (int i = 0; i < _rowsLayout->count(); ++i) {
        if (auto* row = qobject_cast<TagEdit*>(_rowsLayout->itemAt(i)->widget()))
            result.push_back(row);
    }
    return result;
}

void TagList::_rebuild() {
    // Old rows go through deleteLater: a rebuild may be triggered from inside a row's own handler.
    while (_rowsLayout->count() > 1) {
        QLayoutItem* item = _rowsLayout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    int index = 0;
    QWidget* content = _rowsLayout->parentWidget();
    for (const Tag& tag : _tagNotifier.tagList()) {
        _rowsLayout->insertWidget(index++, new TagEdit(tag, _tagNotifier, _l10n, content));
    }
    auto* add = new QToolButton(content);
    add->setObjectName(QStringLiteral("addTagRow"));
    add->setText(_l10n.addTag());
    add->setIcon(icons::plus(kBlue));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setAutoRaise(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    add->setStyleSheet(
        QStringLiteral(
            "QToolButton { color: %1; text-align: left; padding: 6px 10px; border: none; }"
            "QToolButton:hover { background: rgba(255,255,255,20); }")
            .arg(kBlue.name()));
    connect(add, &QToolButton::clicked, this, &TagList::_addTag);
    _rowsLayout->insertWidget(index, add);
    _addTagRow = add;
}

void TagList::_addTag() {
    try {
        _tagNotifier.addTag();
    } catch (const std::exception& error) {
        logger.warning(
            QStringLiteral("adding a tag failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

}  // namespace vantor

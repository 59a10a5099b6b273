#include "presentation/view/tag/delete_tag_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/view/base/dialog_title.h"
#include "presentation/view/base/legible_colour.h"
#include "presentation/view/tag/tag_edit.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("delete_tag_dialog"));
}

DeleteTagDialog::DeleteTagDialog(const Tag& tag, TagNotifier& tagNotifier, const L10n& l10n,
                                 QWidget* parent)
    : QDialog(parent), _tag(tag), _tagNotifier(tagNotifier) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeDialogTitleLine(l10n.deleteTag(), *this));

    auto* row = new QHBoxLayout;
    auto* square = new ColorSquare(QColor::fromRgba(tag.color), this);
    square->setCursor(Qt::ArrowCursor);
    auto* title = new QLabel(tag.title, this);
    title->setObjectName(QStringLiteral("tagTitle"));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText,
                     legibleOn(QColor::fromRgba(tag.color), palette.color(QPalette::Window)));
    title->setPalette(palette);
    row->addWidget(square);
    row->addWidget(title, 1);
    layout->addLayout(row);

    // What goes with the tag; archived report lines keep their own copy of its title and colour.
    auto* consequence = new QLabel(this);
    consequence->setObjectName(QStringLiteral("consequenceText"));
    consequence->setWordWrap(true);
    try {
        consequence->setText(l10n.sentences(l10n.tagActivitiesGo(tagNotifier.activityCount(tag.id)),
                                            l10n.tagRulesGo(tagNotifier.ruleCount(tag.id))));
    } catch (const std::exception& error) {
        logger.warning(QStringLiteral("counting the tag's activities failed: %1")
                           .arg(QString::fromUtf8(error.what())));
        consequence->hide();
    }
    layout->addWidget(consequence);

    auto* remove = new QPushButton(l10n.delete_(), this);
    remove->setObjectName(QStringLiteral("deleteButton"));
    layout->addWidget(remove, 0, Qt::AlignRight);
    connect(remove, &QPushButton::clicked, this, &DeleteTagDialog::_delete);
    setMinimumWidth(320);
}

void DeleteTagDialog::_delete() {
    try {
        _tagNotifier.deleteTag(_tag.id);
    } catch (const std::exception& error) {
        logger.warning(
            QStringLiteral("deleting the tag failed: %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    accept();
}

}  // namespace vantor

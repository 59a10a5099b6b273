#include "presentation/view/tag/color_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "l10n/l10n.h"
#include "presentation/notifier/tag/tag_notifier.h"
#include "presentation/view/base/dialog_title.h"
#include "presentation/view/tag/hue_ring_picker.h"
#include "utilities/logging.h"

namespace vantor {

namespace {
const Logger logger(QStringLiteral("color_dialog"));
}

ColorDialog::ColorDialog(const Tag& tag, std::function<QString()> currentTitle,
                         TagNotifier& tagNotifier, const L10n& l10n, QWidget* parent)
    : QDialog(parent),
      _tag(tag),
      _currentTitle(std::move(currentTitle)),
      _tagNotifier(tagNotifier),
      _picker(new HueRingPicker(QColor::fromRgba(tag.color), this)),
      _pendingColor(tag.color) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeDialogTitleLine(l10n.pickColor(), *this));
    layout->addWidget(_picker, 1);
    auto* gotIt = new QPushButton(l10n.gotIt(), this);
    gotIt->setObjectName(QStringLiteral("gotItButton"));
    gotIt->setDefault(true);
    layout->addWidget(gotIt, 0, Qt::AlignRight);
    connect(_picker, &HueRingPicker::colorChanged, this,
            [this](const QColor& color) { _pendingColor = color.rgba() | 0xFF000000u; });
    connect(gotIt, &QPushButton::clicked, this, &ColorDialog::_gotIt);
}

void ColorDialog::_gotIt() {
    QString title = _currentTitle ? _currentTitle() : QString();
    // The title field may have been cleared while the dialog was open; a tag keeps a title.
    if (title.isEmpty()) title = _tag.title;
    try {
        _tagNotifier.updateTag(Tag{_tag.id, _pendingColor, title});
    } catch (const std::exception& error) {
        // The dialog stays open, so the user can try again or close it.
        logger.warning(QStringLiteral("storing the tag colour failed: %1")
                           .arg(QString::fromUtf8(error.what())));
        return;
    }
    accept();
}

}  // namespace vantor

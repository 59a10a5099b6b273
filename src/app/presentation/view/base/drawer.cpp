#include "presentation/view/base/drawer.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/l10n.h"
#include "presentation/notifier/base/tab_notifier.h"
#include "presentation/view/base/assets.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/tag/tag_list.h"

namespace vantor {

namespace {
const QColor kSelectedBackground(0x21, 0x96, 0xF3);
const QColor kPanelBackground(0x30, 0x30, 0x30);
}  // namespace

std::vector<Tab> makeTabs(const L10n& l10n) {
    return {
        {0, l10n.capture(), &icons::camera},
        {1, l10n.report(), &icons::risingGraph},
        {2, l10n.preferences(), &icons::gear},
    };
}

DrawerEntry::DrawerEntry(const QIcon& icon, const QString& text, bool selected, QWidget* parent)
    : QAbstractButton(parent), _selected(selected) {
    setIcon(icon);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DrawerEntry::sizeHint() const {
    return {Drawer::kWidth, 48};
}

void DrawerEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_selected)
        painter.fillRect(rect(), kSelectedBackground);
    else if (underMouse())
        painter.fillRect(rect(), QColor(255, 255, 255, 16));
    painter.setOpacity(_selected ? 1.0 : 0.7);
    const QRect iconRect(16, (height() - 24) / 2, 24, 24);
    icon().paint(&painter, iconRect);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(16 + 24 + 24, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

Drawer::Drawer(TagNotifier& tagNotifier, TabNotifier& tabNotifier, const L10n& l10n,
               const std::vector<Tab>& tabs, QWidget* parent)
    : QWidget(parent), _tabNotifier(tabNotifier), _panel(new QWidget(this)) {
    setObjectName(QStringLiteral("drawer"));
    setFocusPolicy(Qt::StrongFocus);
    _panel->setObjectName(QStringLiteral("drawerPanel"));
    _panel->setAutoFillBackground(true);
    QPalette palette = _panel->palette();
    palette.setColor(QPalette::Window, kPanelBackground);
    _panel->setPalette(palette);

    auto* layout = new QVBoxLayout(_panel);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    _tagList = new TagList(tagNotifier, l10n, _panel);
    layout->addWidget(_tagList, 1);
    auto* divider = new QFrame(_panel);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: rgba(255,255,255,40);"));
    layout->addWidget(divider);

    for (const Tab& tab : tabs) {
        auto* entry =
            new DrawerEntry(tab.icon(Qt::white), tab.text, tab.index == tabNotifier.tab(), _panel);
        entry->setObjectName(QStringLiteral("tabEntry%1").arg(tab.index));
        const int index = tab.index;
        connect(entry, &DrawerEntry::clicked, this, [this, index] {
            close();
            _tabNotifier.setTab(index);
        });
        layout->addWidget(entry);
        _tabEntries.push_back(entry);
    }
    _aboutEntry = new DrawerEntry(appIcon(), l10n.about(), false, _panel);
    _aboutEntry->setObjectName(QStringLiteral("aboutEntry"));
    // Leaves the drawer open: the dialog comes up over it.
    connect(_aboutEntry, &DrawerEntry::clicked, this, &Drawer::aboutRequested);
    layout->addWidget(_aboutEntry);

    connect(&_tabNotifier, &TabNotifier::changed, this, &Drawer::_highlight);
    hide();
}

void Drawer::_highlight() {
    for (size_t i = 0; i < _tabEntries.size(); ++i)
        _tabEntries[i]->setSelected(int(i) == _tabNotifier.tab());
}

void Drawer::open() {
    setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus();
}

void Drawer::close() {
    hide();
}

void Drawer::mousePressEvent(QMouseEvent* event) {
    // A press on the scrim, outside the panel, closes the drawer.
    if (!_panel->geometry().contains(event->position().toPoint())) close();
}

void Drawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Drawer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void Drawer::resizeEvent(QResizeEvent*) {
    _panel->setGeometry(0, 0, kWidth, height());
}

}  // namespace vantor

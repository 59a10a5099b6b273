#include "presentation/view/base/base_page.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/l10n.h"
#include "presentation/notifier/base/startup_notifier.h"
#include "presentation/notifier/base/tab_notifier.h"
#include "presentation/view/base/about_dialog.h"
#include "presentation/view/base/content_swap.h"
#include "presentation/view/base/icons.h"
#include "presentation/view/base/pref_page.h"
#include "presentation/view/base/progress_indicator.h"
#include "presentation/view/report/report_page.h"
#include "presentation/view/thumbnail_list/capture_tab.h"

namespace vantor {

namespace {

QLabel* centredText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

PageFrame::PageFrame(PageSource& source, const L10n& l10n, std::vector<Tab> tabs, QWidget* parent)
    : QWidget(parent),
      _source(source),
      _l10n(l10n),
      _tabs(std::move(tabs)),
      _menuButton(new QToolButton(this)),
      _drawer(new Drawer(source.tagNotifier(), source.tabNotifier(), l10n, _tabs, this)) {
    setObjectName(QStringLiteral("pageFrame"));
    // The three-line symbol on a small dark translucent square.
    _menuButton->setObjectName(QStringLiteral("menuButton"));
    _menuButton->setIcon(icons::menu(Qt::white));
    _menuButton->setIconSize(QSize(24, 24));
    _menuButton->setCursor(Qt::PointingHandCursor);
    _menuButton->setFixedSize(40, 40);
    _menuButton->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(0,0,0,130); border: none;"
                       " border-radius: 4px; }"
                       "QToolButton:hover { background: rgba(0,0,0,180); }"));
    connect(_menuButton, &QToolButton::clicked, this, &PageFrame::openDrawer);
    connect(&source.tabNotifier(), &TabNotifier::changed, this, &PageFrame::_showTab);
    connect(_drawer, &Drawer::aboutRequested, this,
            [this] { AboutDialog::showAbout(window(), _l10n); });
    _showTab();
}

void PageFrame::openDrawer() {
    _drawer->open();
}

void PageFrame::_showTab() {
    // The previous tab's page goes; the new one is built from scratch.
    if (_page) {
        _page->hide();
        _page->deleteLater();
    }
    _page = _buildPage(_source.tabNotifier().tab());
    _page->setGeometry(rect());
    _page->show();
    _page->lower();
    _menuButton->raise();
    _drawer->raise();
}

QWidget* PageFrame::_buildPage(int index) {
    if (index == 0) return new CaptureTab(_source.timelineContext(), this);
    if (index == 1)
        return new ReportPage(_source.reportNotifier(), _l10n, ExportDialogs::platform(), this,
                              &_source.reportSourceNotifier());
    return new PrefPage(_source.prefNotifier(), _source.localeNotifier(), _l10n, this);
}

void PageFrame::resizeEvent(QResizeEvent*) {
    if (_page) _page->setGeometry(rect());
    _menuButton->move(8, 8);
    if (_drawer->isVisible()) _drawer->setGeometry(rect());
}

BasePage::BasePage(PageSource& source, const L10n& l10n, QWidget* parent)
    : QWidget(parent), _source(source), _l10n(l10n) {
    setObjectName(QStringLiteral("basePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _setContent(new ProgressIndicator(this));
    connect(&_source.startupNotifier(), &ChangeNotifier::changed, this,
            &BasePage::_showDatabaseStage);
    // From the event loop, so a rebuilt page shows the indicator for a moment.
    QTimer::singleShot(0, this, &BasePage::_showDatabaseStage);
}

void BasePage::_setContent(QWidget* content) {
    _content = swapContent(layout(), _content, content);
}

void BasePage::_showDatabaseStage() {
    if (_state == State::Ready) return;
    const StartupNotifier::Stage stage = _source.startupNotifier().database();
    if (stage == StartupNotifier::Stage::Pending) return;
    if (stage == StartupNotifier::Stage::Failed) {
        if (_state == State::Failed) return;
        _state = State::Failed;
        auto* label = centredText(_l10n.errorOccurred(), this);
        label->setObjectName(QStringLiteral("errorText"));
        _setContent(label);
        return;
    }
    _state = State::Ready;
    _frame = new PageFrame(_source, _l10n, makeTabs(_l10n), this);
    _setContent(_frame);
}

}  // namespace vantor

#pragma once

#include <QWidget>
#include <vector>

#include "presentation/view/base/drawer.h"

class QToolButton;

namespace vantor {

class L10n;
class LocaleNotifier;
class PrefNotifier;
class ReportNotifier;
class ReportSourceNotifier;
class StartupNotifier;
class TabNotifier;
class TagNotifier;
struct TimelineContext;

// What the main page and its tabs work with. The app's context gives each on the first ask (a
// tab's state holders when the tab is first shown) and keeps it for the rest of the run.
class PageSource {
  public:
    virtual StartupNotifier& startupNotifier() = 0;
    virtual LocaleNotifier& localeNotifier() = 0;
    // The drawer's.
    virtual TagNotifier& tagNotifier() = 0;
    virtual TabNotifier& tabNotifier() = 0;
    // The tabs'.
    virtual TimelineContext timelineContext() = 0;
    virtual ReportNotifier& reportNotifier() = 0;
    virtual ReportSourceNotifier& reportSourceNotifier() = 0;
    virtual PrefNotifier& prefNotifier() = 0;

  protected:
    ~PageSource() = default;
};

// The page frame: the selected tab's page filling it, the menu button over its top-left corner
// and the side drawer that only the button opens.
class PageFrame : public QWidget {
    Q_OBJECT
  public:
    PageFrame(PageSource& source, const L10n& l10n, std::vector<Tab> tabs, QWidget* parent);

    QToolButton* menuButton() const { return _menuButton; }
    Drawer* drawer() const { return _drawer; }
    QWidget* currentPage() const { return _page; }

    void openDrawer();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Replaces the page with a new one of the selected tab.
    void _showTab();
    QWidget* _buildPage(int index);

    PageSource& _source;
    const L10n& _l10n;
    std::vector<Tab> _tabs;
    QWidget* _page = nullptr;
    QToolButton* _menuButton;
    Drawer* _drawer;
};

// The main page: shows the page frame once the app's start-up has opened the database (a progress
// indicator meanwhile, and for a moment whenever the page is rebuilt), or "Error occurred!" when
// the database could not be opened; the frame replaces that text if a later attempt opens it.
class BasePage : public QWidget {
    Q_OBJECT
  public:
    enum class State { Opening, Failed, Ready };

    BasePage(PageSource& source, const L10n& l10n, QWidget* parent = nullptr);

    State state() const { return _state; }
    // The frame once the database is open, else null.
    PageFrame* frame() const { return _frame; }

  private:
    void _showDatabaseStage();
    void _setContent(QWidget* content);

    PageSource& _source;
    const L10n& _l10n;
    State _state = State::Opening;
    QWidget* _content = nullptr;
    PageFrame* _frame = nullptr;
};

}  // namespace vantor

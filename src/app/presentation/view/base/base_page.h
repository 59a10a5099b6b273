#pragma once

#include <QWidget>
#include <vector>

#include "presentation/view/base/drawer.h"

class QToolButton;

namespace vantor {

class CompositionRoot;
class L10n;

// The page frame: the selected tab's page filling it, the menu button over its top-left corner
// and the side drawer that only the button opens.
class PageFrame : public QWidget {
    Q_OBJECT
  public:
    PageFrame(CompositionRoot& root, const L10n& l10n, std::vector<Tab> tabs, QWidget* parent);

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

    CompositionRoot& _root;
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

    BasePage(CompositionRoot& root, const L10n& l10n, QWidget* parent = nullptr);

    State state() const { return _state; }
    // The frame once the database is open, else null.
    PageFrame* frame() const { return _frame; }

  private:
    void _showDatabaseStage();
    void _setContent(QWidget* content);

    CompositionRoot& _root;
    const L10n& _l10n;
    State _state = State::Opening;
    QWidget* _content = nullptr;
    PageFrame* _frame = nullptr;
};

}  // namespace vantor

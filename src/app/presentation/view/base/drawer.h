#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>
#include <vector>

namespace vantor {

class L10n;
class TabNotifier;
class TagList;
class TagNotifier;

// One tab of the main page.
struct Tab {
    int index;
    QString text;
    // Draws the tab's icon in a colour.
    QIcon (*icon)(const QColor&);
};

// The three tabs, labelled from the text table.
std::vector<Tab> makeTabs(const L10n& l10n);

// A line of the drawer: icon and text. Selected: white on blue; otherwise white at 70 % opacity.
class DrawerEntry : public QAbstractButton {
    Q_OBJECT
  public:
    DrawerEntry(const QIcon& icon, const QString& text, bool selected, QWidget* parent = nullptr);
    bool selected() const { return _selected; }
    void setSelected(bool selected) {
        _selected = selected;
        update();
    }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool _selected;
};

// The side drawer laid over the page: a 256-pixel panel at the left with the tag list, a divider,
// one entry per tab and "About VANTOR", and a dimmed scrim over the rest that closes it.
class Drawer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 256;

    Drawer(TagNotifier& tagNotifier, TabNotifier& tabNotifier, const L10n& l10n,
           const std::vector<Tab>& tabs, QWidget* parent);

    const std::vector<DrawerEntry*>& tabEntries() const { return _tabEntries; }
    DrawerEntry* aboutEntry() const { return _aboutEntry; }
    TagList* tagList() const { return _tagList; }
    QWidget* panel() const { return _panel; }

    void open();
    void close();

  signals:
    void aboutRequested();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _highlight();

    TabNotifier& _tabNotifier;
    QWidget* _panel;
    TagList* _tagList;
    std::vector<DrawerEntry*> _tabEntries;
    DrawerEntry* _aboutEntry;
};

}  // namespace vantor

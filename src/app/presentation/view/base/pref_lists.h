#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "utilities/app_preferences.h"
#include "utilities/tag_rule.h"

class QTableView;

namespace vantor {

class PrefNotifier;
struct PrefTexts;

// A table over a list the preferences page edits, kept in line with it by sync(): one row
// removed or appended moves only that row, a change in place repaints only the rows changed (an
// editor open on a row stays open), anything else starts over.
template <typename Item>
class PrefListModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(_shown.size());
    }

  protected:
    void syncWith(const std::vector<Item>& items);
    std::vector<Item> _shown;
};

// The windows kept out: the text, "Skip capture while focused" as a check box, and a cross that
// removes the row (see RowButtonDelegate).
class WindowPatternModel : public PrefListModel<WindowPattern> {
  public:
    enum Column { PatternColumn, SkipColumn, RemoveColumn, ColumnCount };
    WindowPatternModel(PrefNotifier& prefNotifier, const PrefTexts& texts, QIcon cross,
                       QObject* parent);
    void sync();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    PrefNotifier& _prefNotifier;
    const PrefTexts& _texts;
    QIcon _cross;
};

// The tag rules: field, text (red, with the reason as its tool tip, while it cannot be saved)
// and tag with its colour. Edits go to PrefNotifier as they are made.
class TagRuleModel : public PrefListModel<TagRule> {
  public:
    enum Column { FieldColumn, TextColumn, TagColumn, ColumnCount };
    TagRuleModel(PrefNotifier& prefNotifier, const PrefTexts& texts, QObject* parent);
    void sync();

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    PrefNotifier& _prefNotifier;
    const PrefTexts& _texts;
};

// The editors of a rule's row, only while it is edited: lists for the field and the tag (each
// choice stored at once), a line for the text (stored at every key press, so the page can say
// what the text matches while it is typed).
class TagRuleDelegate : public QStyledItemDelegate {
  public:
    TagRuleDelegate(PrefNotifier& prefNotifier, const PrefTexts& texts, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  private:
    PrefNotifier& _prefNotifier;
    const PrefTexts& _texts;
};

// A cell drawn as its icon alone, centred, that calls `clicked` with its row when the primary
// button is released over it.
class RowButtonDelegate : public QStyledItemDelegate {
  public:
    RowButtonDelegate(std::function<void(int row)> clicked, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

  private:
    std::function<void(int)> _clicked;
};

// A compact table for a list on the page: whole rows selected, no grid, no row numbers.
QTableView* makePrefTable(QWidget* parent);
// Makes the table as tall as `rows` rows (at least `fewest`, at most `most`; it scrolls beyond).
void fitPrefTable(QTableView* table, int rows, int fewest, int most);

}  // namespace vantor

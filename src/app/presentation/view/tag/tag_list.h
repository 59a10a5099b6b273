#pragma once

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace vantor {

class L10n;
class TagEdit;
class TagNotifier;

// The drawer's tag list: "Tags", a divider, then one row per tag and a last "Add tag" row,
// scrolled on its own and rebuilt whenever the tag holder notifies.
class TagList : public QWidget {
    Q_OBJECT
  public:
    TagList(TagNotifier& tagNotifier, const L10n& l10n, QWidget* parent = nullptr);

    // The rows currently shown, in list order.
    std::vector<TagEdit*> rows() const;
    QWidget* addTagRow() const { return _addTagRow; }

  private:
    void _rebuild();
    void _addTag();

    TagNotifier& _tagNotifier;
    const L10n& _l10n;
    QVBoxLayout* _rowsLayout;
    QWidget* _addTagRow = nullptr;
};

}  // namespace vantor

#pragma once

#include <QDialog>

#include "domain/model/tag.h"

namespace vantor {

class L10n;
class TagNotifier;

// "Delete tag": shows the tag as the list does and how many activities go with it; "Delete"
// removes it with them, the cross and Escape close without deleting.
class DeleteTagDialog : public QDialog {
    Q_OBJECT
  public:
    DeleteTagDialog(const Tag& tag, TagNotifier& tagNotifier, const L10n& l10n, QWidget* parent);

  private:
    void _delete();

    Tag _tag;
    TagNotifier& _tagNotifier;
};

}  // namespace vantor

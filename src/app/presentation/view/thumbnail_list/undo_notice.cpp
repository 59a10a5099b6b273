#include "presentation/view/thumbnail_list/undo_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "l10n/l10n.h"
#include "presentation/notifier/activity/rule_tagging.h"
#include "utilities/logging.h"
#include "utilities/run_step.h"

namespace vantor {

namespace {

const Logger& logger() {
    static const Logger* l = new Logger("undo_notice");
    return *l;
}

}  // namespace

UndoNotice::UndoNotice(RuleTagging& tagging, QWidget* parent) : QFrame(parent), _tagging(tagging) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(12);
    _text = new QLabel(this);
    _undo = new QPushButton(this);
    row->addWidget(_text, 1);
    row->addWidget(_undo);
    _expiry.setSingleShot(true);
    connect(&_expiry, &QTimer::timeout, &_tagging, &RuleTagging::forget);
    connect(_undo, &QPushButton::clicked, this, &UndoNotice::undo);
    connect(&_tagging, &ChangeNotifier::changed, this, &UndoNotice::_sync);
    _sync();
}

void UndoNotice::undo() {
    runStep(logger(), "undo tagging", [&] { (void)_tagging.undo(); });
}

void UndoNotice::_sync() {
    const int made = _tagging.undoable();
    if (made > 0) {
        const L10n& l10n = L10n::of();
        _text->setText(l10n.taggedFromRules(made));
        _undo->setText(l10n.undo());
        adjustSize();
        show();
        raise();
        _expiry.start(kShownMs);
    } else {
        _expiry.stop();
        hide();
    }
    emit changed();
}

}  // namespace vantor

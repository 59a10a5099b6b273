#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "domain/model/tag.h"

namespace vantor {

class HueRingPicker;
class L10n;
class TagNotifier;

// "Pick a color": a hue-ring picker started at the tag's colour. "Got it" stores the picked
// colour (the tag's own colour when the picker was not touched) with the row's current title;
// the cross closes without storing.
class ColorDialog : public QDialog {
    Q_OBJECT
  public:
    // `currentTitle` reads the row's title field when the button is pressed.
    ColorDialog(const Tag& tag, std::function<QString()> currentTitle, TagNotifier& tagNotifier,
                const L10n& l10n, QWidget* parent);

    std::uint32_t pendingColor() const { return _pendingColor; }
    HueRingPicker* picker() const { return _picker; }

  private:
    void _gotIt();

    Tag _tag;
    std::function<QString()> _currentTitle;
    TagNotifier& _tagNotifier;
    HueRingPicker* _picker;
    std::uint32_t _pendingColor;
};

}  // namespace vantor

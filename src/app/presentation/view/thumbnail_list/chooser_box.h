#pragma once

#include <QComboBox>
#include <optional>

namespace vantor {

// A drop-down list sized from how its items' texts are really laid out. The style measures a
// box by its font's own metrics, which do not cover glyphs drawn from a fallback font (Japanese
// in a Latin font): such text would touch the border and run into the arrow.
class ChooserBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ChooserBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The widest item's width and the tallest item's line height, as drawn.
    QSize textSize() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void invalidate();

    mutable std::optional<QSize> _hint;  // measuring every item is too dear for every layout pass
};

}  // namespace vantor

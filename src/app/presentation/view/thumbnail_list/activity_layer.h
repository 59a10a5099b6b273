#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "presentation/view/thumbnail_list/activity_line.h"

namespace vantor {

// The day's activity bars, all painted by this one widget over the whole timeline box. Pointer
// input that starts on a bar goes to that bar (the topmost, the latest in the list, where bars
// overlap) until the buttons are released; everything else, and a press with Shift, goes on to the
// widget below, as if this layer were not there.
class ActivityLayer : public QWidget {
    Q_OBJECT
  public:
    ActivityLayer(ActivityLineContext context, QWidget* below, QWidget* parent);
    ~ActivityLayer() override;

    // A reloaded list: bars keep their place (and their drag state) by index; extra ones go.
    void setActivities(const std::vector<ActivityVm>& list);
    const std::vector<ActivityLine*>& lines() const { return _lines; }
    // The topmost bar at a point of the box, or none.
    ActivityLine* lineAt(QPoint position) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    ActivityLineContext _context;
    QWidget* _below;
    std::vector<ActivityLine*> _lines;  // owned
    // Bars gone from the list, kept until the next list: one may be inside its own handler now.
    // (No QObject parent: taking thousands of children off one parent costs quadratic time.)
    std::vector<std::unique_ptr<ActivityLine>> _retired;
    // Each tag colour's fill, worked out once.
    std::unordered_map<std::uint32_t, QColor> _fills;
    // The bar a gesture started on, or, while `_forwarding`, the widget below.
    QPointer<ActivityLine> _active;
    bool _forwarding = false;
};

}  // namespace vantor

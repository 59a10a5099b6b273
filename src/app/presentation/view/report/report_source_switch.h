#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractButton;

namespace vantor {

// The choice of what the report sums ("Tags" | "Applications" | ...): one exclusive button per
// source, drawn as the day and month switch is.
class ReportSourceSwitch : public QWidget {
    Q_OBJECT
  public:
    ReportSourceSwitch(const QStringList& labels, QWidget* parent = nullptr);

    void setChosen(int index);
    const std::vector<QAbstractButton*>& buttons() const { return _buttons; }

  signals:
    void chosen(int index);

  private:
    std::vector<QAbstractButton*> _buttons;
};

}  // namespace vantor

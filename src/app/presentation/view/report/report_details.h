#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "domain/model/report_item.h"

class QLabel;

namespace vantor {

class ReportTable;

// Under the report's table: what one line is made of (an application's window titles) with
// their times and shares of that line.
class ReportDetails : public QWidget {
    Q_OBJECT
  public:
    explicit ReportDetails(QWidget* parent = nullptr);

    // Shows the lines under a heading; hides itself when there are none.
    void showLines(const QString& heading, const std::vector<ReportItem>& lines);
    QLabel* heading() const { return _heading; }
    ReportTable* table() const { return _table; }

  private:
    QLabel* _heading;
    ReportTable* _table;
};

}  // namespace vantor

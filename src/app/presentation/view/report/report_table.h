#pragma once

#include <QTableWidget>
#include <cstdint>
#include <vector>

#include "domain/model/report_item.h"

namespace vantor {

// The report's table: lines around every cell, one row per report line with (1) a square in the
// tag's colour and the title in that colour, (2) the time "h:mm:ss", (3) the percent. Its texts
// can be selected and copied (Ctrl+A, Ctrl+C, or the context menu's "Copy" and "Select All");
// it is read-only, so cut and paste are not offered. It is as tall as its rows: the report area
// scrolls, not the table.
class ReportTable : public QTableWidget {
    Q_OBJECT
  public:
    explicit ReportTable(QWidget* parent = nullptr);

    void setReport(const std::vector<ReportItem>& items, std::int64_t total);
    // The selected cells' texts: cells of a row joined by tabs, rows by line feeds.
    QString selectedText() const;
    void copy() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void _fitHeight();
};

}  // namespace vantor

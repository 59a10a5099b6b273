#include "presentation/view/report/report_table.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <map>

#include "presentation/view/base/legible_colour.h"
#include "presentation/view/report/report_texts.h"

namespace vantor {

namespace {

QIcon square(const QColor& color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

}  // namespace

ReportTable::ReportTable(QWidget* parent) : QTableWidget(0, 3, parent) {
    setObjectName(QStringLiteral("reportTable"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: rgba(255,255,255,90); border: 1px solid "
                       "rgba(255,255,255,90); }"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(1, 120);
    horizontalHeader()->resizeSection(2, 80);
    verticalHeader()->setDefaultSectionSize(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _fitHeight();
}

void ReportTable::setReport(const std::vector<ReportItem>& items, std::int64_t total) {
    clearContents();
    setRowCount(static_cast<int>(items.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const ReportItem& item = items[static_cast<std::size_t>(row)];
        const QColor color =
            legibleOn(QColor::fromRgba(item.color), palette().color(QPalette::Base));
        auto* title = new QTableWidgetItem(square(color), item.title);
        title->setForeground(color);
        setItem(row, 0, title);
        setItem(row, 1, new QTableWidgetItem(toHMS(item.totalTime)));
        setItem(row, 2, new QTableWidgetItem(percentText(item.totalTime, total)));
    }
    _fitHeight();
}

void ReportTable::_fitHeight() {
    const int rows = rowCount() * verticalHeader()->defaultSectionSize();
    setFixedHeight(rows + 2 * frameWidth());
}

QString ReportTable::selectedText() const {
    // Row by row, left to right, whatever order the cells were selected in.
    std::map<int, std::map<int, QString>> cells;
    for (const QModelIndex& index : selectedIndexes()) {
        cells[index.row()][index.column()] = index.data().toString();
    }
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList texts;
        for (const auto& [column, text] : columns) texts.push_back(text);
        lines.push_back(texts.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

void ReportTable::copy() const {
    const QString text = selectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void ReportTable::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);  // select all among the rest
}

void ReportTable::contextMenuEvent(QContextMenuEvent* event) {
    // Qt's own texts, as in the context menu of the selectable total line.
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                                         this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(!selectedIndexes().isEmpty());
    QAction* selectAllAction =
        menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                       [this] { selectAll(); });
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace vantor

#include "report_window/saving/report_html.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <set>
#include <utility>

namespace {

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// What a widget of a box shows, as text; nothing for others.
QString ShownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* box = qobject_cast<const QAbstractSpinBox*>(widget)) return box->text();
  return QString();
}

QString Cell(const QWidget* widget, int rows, int columns) {
  QString cell = QStringLiteral("<td");
  if (widget != nullptr && !widget->objectName().isEmpty() &&
      !widget->objectName().startsWith(QLatin1String("qt_"))) {
    cell += QStringLiteral(" id=\"%1\"").arg(Escaped(widget->objectName()));
  }
  if (widget != nullptr && !widget->toolTip().isEmpty()) {
    cell += QStringLiteral(" title=\"%1\"").arg(Escaped(widget->toolTip()));
  }
  if (rows > 1) cell += QStringLiteral(" rowspan=\"%1\"").arg(rows);
  if (columns > 1) cell += QStringLiteral(" colspan=\"%1\"").arg(columns);
  if (widget != nullptr && widget->font().bold()) cell += QStringLiteral(" class=\"b\"");
  return cell + QLatin1Char('>') + (widget ? Escaped(ShownText(widget)) : QString()) +
         QStringLiteral("</td>");
}

QString GridTable(const QGridLayout* grid) {
  QString html = QStringLiteral("<table>\n");
  std::set<std::pair<int, int>> covered;  // by a cell spanning rows or columns
  for (int row = 0; row < grid->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < grid->columnCount(); ++column) {
      if (covered.contains({row, column})) continue;
      QLayoutItem* item = grid->itemAtPosition(row, column);
      if (item == nullptr) {
        html += QStringLiteral("<td></td>");
        continue;
      }
      int at_row = 0, at_column = 0, rows = 1, columns = 1;
      grid->getItemPosition(grid->indexOf(item), &at_row, &at_column, &rows, &columns);
      for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) covered.insert({r, c});
      }
      html += Cell(item->widget(), rows, columns);
    }
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

// A box laid out as lines, each a widget of its own (the summary, whose
// lines wrap): a row per line, a cell per label in it, in order.
QString LineTable(const QLayout* lines) {
  QString html = QStringLiteral("<table>\n");
  for (int i = 0; i < lines->count(); ++i) {
    const QWidget* line = lines->itemAt(i)->widget();
    if (line == nullptr) continue;
    html += QStringLiteral("<tr>");
    for (const QLabel* label : line->findChildren<QLabel*>()) html += Cell(label, 1, 1);
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

// Whether every item of a box's layout is a widget with a layout of its own.
bool InLines(const QLayout* layout) {
  if (layout == nullptr || layout->count() == 0) return false;
  for (int i = 0; i < layout->count(); ++i) {
    const QWidget* line = layout->itemAt(i)->widget();
    if (line == nullptr || line->layout() == nullptr) return false;
  }
  return true;
}

// A box laid out otherwise: each of its figures in a line.
QString Lines(const QGroupBox* box) {
  QString html;
  for (const QWidget* widget : box->findChildren<QWidget*>()) {
    const QString text = ShownText(widget);
    if (!text.isEmpty()) html += QStringLiteral("<p>") + Escaped(text) + QStringLiteral("</p>\n");
  }
  return html;
}

}  // namespace

QByteArray ReportHtml(const QString& title, const QWidget* report, const QList<HtmlChart>& charts) {
  QString html = QStringLiteral(
                     "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<title>%1</title>\n<style>\n"
                     "body { font-family: sans-serif; font-size: 14px; margin: 16px; }\n"
                     "figure { margin: 0 0 12px 0; }\n"
                     "figure svg { max-width: 100%; height: auto; }\n"
                     "table { border-collapse: collapse; margin-bottom: 12px; }\n"
                     "td { padding: 2px 8px; text-align: right; }\n"
                     "td:first-child { text-align: left; }\n"
                     ".b { font-weight: bold; }\n"
                     "</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                     .arg(Escaped(title));
  for (const HtmlChart& chart : charts) {
    html +=
        QStringLiteral("<figure>\n") + QString::fromUtf8(chart.svg) +
        QStringLiteral("\n<figcaption>%1</figcaption>\n</figure>\n").arg(Escaped(chart.caption));
  }
  for (const QGroupBox* box : report->findChildren<QGroupBox*>()) {
    if (!box->isVisibleTo(report->window())) continue;
    html += QStringLiteral("<h2>%1</h2>\n").arg(Escaped(box->title()));
    if (const auto* grid = qobject_cast<const QGridLayout*>(box->layout())) {
      html += GridTable(grid);
    } else if (InLines(box->layout())) {
      html += LineTable(box->layout());
    } else {
      html += Lines(box);
    }
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html.toUtf8();
}

/*
 * Builds HTML fragments from the report's widgets and wraps them in one page. BoxesHtml walks a
 * page's group boxes and renders each by its layout: a grid copied cell for cell, a row per line
 * widget, or a paragraph per widget with text. TableWidgetHtml, ParagraphHtml, PairsHtml and
 * ChartsHtml turn the other parts into fragments. ReportHtml places the sections under headings in
 * a page with its own style sheet. Text taken from widgets is HTML-escaped, while chart SVG and
 * section bodies are inserted as given.
 */
#include "report_window/saving/report_html.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTableWidget>
#include <set>
#include <utility>

namespace {

// toHtmlEscaped replaces <, >, & and the double quote, so the text can stand both in element
// content and in the double-quoted attributes built here.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// What a widget of a box shows, as text; nothing for others.
QString ShownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* box = qobject_cast<const QAbstractSpinBox*>(widget)) return box->text();
  return QString();
}

QString Cell(const QWidget* widget, int rows, int columns) {
  QString cell = QStringLiteral("<td");
  // Object names beginning with "qt_" are not written as ids.
  if (widget != nullptr && !widget->objectName().isEmpty() &&
      !widget->objectName().startsWith(QLatin1String("qt_"))) {
    cell += QStringLiteral(" id=\"%1\"").arg(Escaped(widget->objectName()));
  }
  if (widget != nullptr && !widget->toolTip().isEmpty()) {
    cell += QStringLiteral(" title=\"%1\"").arg(Escaped(widget->toolTip()));
  }
  if (rows > 1) cell += QStringLiteral(" rowspan=\"%1\"").arg(rows);
  if (columns > 1) cell += QStringLiteral(" colspan=\"%1\"").arg(columns);
  // A bold font becomes class "b", which the page's style sheet makes bold.
  if (widget != nullptr && widget->font().bold()) cell += QStringLiteral(" class=\"b\"");
  // A null widget, from a hidden widget or an empty grid spot, gives an empty cell with only its
  // span attributes.
  return cell + QLatin1Char('>') + (widget ? Escaped(ShownText(widget)) : QString()) +
         QStringLiteral("</td>");
}

}  // namespace

QString GridHtml(const QGridLayout* grid) {
  QString html = QStringLiteral("<table>\n");
  // Records every position a spanning item takes. The item is then written once, at its top-left,
  // and the rest of its span emits no cell, matching rowspan and colspan. Example: an item at
  // (0,0) spanning 2 columns covers (0,0) and (0,1), so column 1 of row 0 is skipped.
  std::set<std::pair<int, int>> covered;  // by a cell spanning rows or columns
  for (int row = 0; row < grid->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < grid->columnCount(); ++column) {
      if (covered.contains({row, column})) continue;
      QLayoutItem* item = grid->itemAtPosition(row, column);
      // A position with no item still gets an empty cell, which keeps the following columns
      // aligned.
      if (item == nullptr) {
        html += QStringLiteral("<td></td>");
        continue;
      }
      int at_row = 0, at_column = 0, rows = 1, columns = 1;
      // Rows and columns are walked in order, so the first position of a span reached is its
      // top-left. That is why the covering loops can start at row and column.
      grid->getItemPosition(grid->indexOf(item), &at_row, &at_column, &rows, &columns);
      for (int r = row; r < row + rows; ++r) {
        for (int c = column; c < column + columns; ++c) covered.insert({r, c});
      }
      // A hidden label (a note with nothing to say) leaves its cell empty.
      const QWidget* shown =
          item->widget() && !item->widget()->isHidden() ? item->widget() : nullptr;
      html += Cell(shown, rows, columns);
    }
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

namespace {

// A box laid out as lines, each a widget of its own (the summary, whose
// lines wrap): a row per line, a cell per label in it, in order.
QString LineTable(const QLayout* lines) {
  QString html = QStringLiteral("<table>\n");
  for (int i = 0; i < lines->count(); ++i) {
    // Items that are not widgets, such as spacers, give no row.
    const QWidget* line = lines->itemAt(i)->widget();
    if (line == nullptr) continue;
    html += QStringLiteral("<tr>");
    // findChildren searches recursively, so labels nested deeper in a line also become cells, in
    // the order findChildren returns them.
    for (const QLabel* label : line->findChildren<QLabel*>()) html += Cell(label, 1, 1);
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

// Whether every item of a box's layout is a widget with a layout of its own.
bool InLines(const QLayout* layout) {
  // A missing or empty layout does not count as lines, so such a box falls through to Lines.
  if (layout == nullptr || layout->count() == 0) return false;
  for (int i = 0; i < layout->count(); ++i) {
    const QWidget* line = layout->itemAt(i)->widget();
    // A single item without a widget, or with a widget that has no layout, sends the whole box to
    // Lines.
    if (line == nullptr || line->layout() == nullptr) return false;
  }
  return true;
}

// A box laid out otherwise: each of its figures in a line.
QString Lines(const QGroupBox* box) {
  QString html;
  // All descendants are searched, hidden ones included. Widgets with empty text, and those that
  // are neither a label nor a spin box, give nothing.
  for (const QWidget* widget : box->findChildren<QWidget*>()) {
    const QString text = ShownText(widget);
    if (!text.isEmpty()) html += QStringLiteral("<p>") + Escaped(text) + QStringLiteral("</p>\n");
  }
  return html;
}

QString Id(const QString& name) {
  // An empty object name gives no id attribute at all.
  return name.isEmpty() ? QString() : QStringLiteral(" id=\"%1\"").arg(Escaped(name));
}

}  // namespace

QString BoxesHtml(const QWidget* page) {
  QString html;
  for (const QGroupBox* box : page->findChildren<QGroupBox*>()) {
    // isVisibleTo(page) ignores whether the page itself is shown, so a box on a tab that is not in
    // front is still written. A box hidden within the page is skipped.
    if (!box->isVisibleTo(page)) continue;
    html += QStringLiteral("<h3>%1</h3>\n").arg(Escaped(box->title()));
    // The order of tests matters: a grid layout is taken first, then a layout of line widgets,
    // then the per-widget fallback.
    if (const auto* grid = qobject_cast<const QGridLayout*>(box->layout())) {
      html += GridHtml(grid);
    } else if (InLines(box->layout())) {
      html += LineTable(box->layout());
    } else {
      html += Lines(box);
    }
  }
  return html;
}

QString TableWidgetHtml(const QTableWidget* table) {
  // Class "grid" gives this table the bordered cells of the style sheet, which the other tables do
  // not have.
  QString html = QStringLiteral("<table%1 class=\"grid\">\n<tr>").arg(Id(table->objectName()));
  for (int c = 0; c < table->columnCount(); ++c) {
    const QTableWidgetItem* header = table->horizontalHeaderItem(c);
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign in a tooltip or header
    // is not taken as a place marker. A missing header item gives an empty <th>.
    html += QStringLiteral("<th%1>%2</th>")
                .arg(header && !header->toolTip().isEmpty()
                         ? QStringLiteral(" title=\"%1\"").arg(Escaped(header->toolTip()))
                         : QString(),
                     header ? Escaped(header->text()) : QString());
  }
  html += QStringLiteral("</tr>\n");
  for (int r = 0; r < table->rowCount(); ++r) {
    html += QStringLiteral("<tr>");
    for (int c = 0; c < table->columnCount(); ++c) {
      // item() is null for a cell that was never set, and that gives an empty cell.
      const QTableWidgetItem* item = table->item(r, c);
      html += QStringLiteral("<td%1>%2</td>")
                  .arg(item && !item->toolTip().isEmpty()
                           ? QStringLiteral(" title=\"%1\"").arg(Escaped(item->toolTip()))
                           : QString(),
                       item ? Escaped(item->text()) : QString());
    }
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

QString ParagraphHtml(const QLabel* label) {
  return QStringLiteral("<p%1>%2</p>\n").arg(Id(label->objectName()), Escaped(label->text()));
}

QString PairsHtml(const QList<std::pair<QString, QString>>& pairs, const QString& id_prefix) {
  QString html = QStringLiteral("<table>\n");
  for (qsizetype i = 0; i < pairs.size(); ++i) {
    // Ids number the rows from 0 in list order: a prefix "rule" gives "rule0", "rule1" and so on.
    // The caption cell is bold through class "b".
    html += QStringLiteral("<tr><td class=\"b\">%1</td><td id=\"%2%3\">%4</td></tr>\n")
                .arg(Escaped(pairs[i].first), Escaped(id_prefix), QString::number(i),
                     Escaped(pairs[i].second));
  }
  return html + QStringLiteral("</table>\n");
}

QString ChartsHtml(const QList<HtmlChart>& charts) {
  QString html;
  for (const HtmlChart& chart : charts) {
    html +=
        QStringLiteral("<figure>\n") + QString::fromUtf8(chart.svg) +
        QStringLiteral("\n<figcaption>%1</figcaption>\n</figure>\n").arg(Escaped(chart.caption));
  }
  return html;
}

QByteArray ReportHtml(const QString& title, const QList<HtmlSection>& sections) {
  // A single-argument arg replaces both %1 markers, in the title and in the h1, with the escaped
  // title. The "100%;" in the style is not a marker because no digit follows it.
  QString html = QStringLiteral(
                     "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<title>%1</title>\n<style>\n"
                     "body { font-family: sans-serif; font-size: 14px; margin: 16px; }\n"
                     "figure { margin: 0 0 12px 0; }\n"
                     "figure svg { max-width: 100%; height: auto; }\n"
                     "table { border-collapse: collapse; margin-bottom: 12px; }\n"
                     "td, th { padding: 2px 8px; text-align: right; }\n"
                     "td:first-child, th:first-child { text-align: left; }\n"
                     "table.grid td, table.grid th { border: 1px solid #c0c0c0; }\n"
                     ".b { font-weight: bold; }\n"
                     "</style>\n</head>\n<body>\n<h1>%1</h1>\n")
                     .arg(Escaped(title));
  for (const HtmlSection& section : sections) {
    // Only the heading is escaped; the section body is inserted as it is.
    html += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(Escaped(section.heading)) +
            section.body + QStringLiteral("</section>\n");
  }
  html += QStringLiteral("</body>\n</html>\n");
  // The page is encoded as UTF-8, matching its meta charset.
  return html.toUtf8();
}

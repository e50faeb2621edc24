// The report as one self-contained HTML page, for any browser: the window's
// title, then a section per part of the report, each built from the
// widgets that show it: a box of figures as a table laid out as the box's
// grid is, or a row per line for a box laid out in lines of widgets (a
// figure's cell carries its label's object name as its id and its tooltip
// as its title); a table widget as a table with its headers; a chart as an
// inline SVG element; pairs of a caption and a value as a table. Nothing is
// fetched from elsewhere. Each builder reads the widgets at the call.
#ifndef TARVIK_REPORT_WINDOW_SAVING_REPORT_HTML_H_
#define TARVIK_REPORT_WINDOW_SAVING_REPORT_HTML_H_

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

class QGridLayout;
class QLabel;
class QTableWidget;
class QWidget;

struct HtmlChart {
  QString caption;
  QByteArray svg;  // an <svg> element
};

// A part of the saved page: its heading and its HTML.
struct HtmlSection {
  QString heading;
  QString body;
};

// Every QGroupBox under `page` that is not hidden within it, in the order
// they were made, each under a heading of its title; the page itself may be
// behind another tab.
QString BoxesHtml(const QWidget* page);
// A grid of labels, cell for cell.
QString GridHtml(const QGridLayout* grid);
// A table widget's headers and cells, in the order shown.
QString TableWidgetHtml(const QTableWidget* table);
// A label's text as a paragraph carrying its object name as its id.
QString ParagraphHtml(const QLabel* label);
// Captions and values, a row each; `id_prefix` and the row's number name
// each value's cell.
QString PairsHtml(const QList<std::pair<QString, QString>>& pairs, const QString& id_prefix);
// Charts as figures, each SVG element with its caption below.
QString ChartsHtml(const QList<HtmlChart>& charts);

QByteArray ReportHtml(const QString& title, const QList<HtmlSection>& sections);

#endif  // TARVIK_REPORT_WINDOW_SAVING_REPORT_HTML_H_

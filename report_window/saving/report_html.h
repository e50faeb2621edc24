// The report as one self-contained HTML page, for any browser: the window's
// title, each chart as an inline SVG element, then every box of figures of
// the report as a table laid out as the box's grid is, or a row per line for
// a box laid out in lines of widgets (a figure's cell carries its label's
// object name as its id and its tooltip as its title), so nothing is
// fetched from elsewhere. Read from the widgets at the call.
#ifndef TARVIK_REPORT_WINDOW_SAVING_REPORT_HTML_H_
#define TARVIK_REPORT_WINDOW_SAVING_REPORT_HTML_H_

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

struct HtmlChart {
  QString caption;
  QByteArray svg;  // an <svg> element
};

// report: the widget whose QGroupBox descendants hold the figures, in the
// order they were made.
QByteArray ReportHtml(const QString& title, const QWidget* report, const QList<HtmlChart>& charts);

#endif  // TARVIK_REPORT_WINDOW_SAVING_REPORT_HTML_H_

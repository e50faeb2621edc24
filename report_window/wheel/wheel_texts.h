// WheelTexts: the "Колесо" page's words, from a fairness report
// (analysis/fairness/fairness.h): the verdict, a sentence per finding of evidence
// with its test's figures, through Qt's translations, and each figure line
// below the chart. Chances are written as tarvik-report writes them
// (tarvik::FormatChance), so the page and the command agree digit for digit,
// in the interface's decimals ("0,048" in Russian), and a p-value too small
// to write reads "p < 0,000001".
// Nothing keeps the report after a call.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_TEXTS_H_
#define TARVIK_REPORT_WINDOW_WHEEL_TEXTS_H_

#include <QCoreApplication>
#include <QString>

#include "analysis/fairness/fairness.h"

class WheelTexts {
  Q_DECLARE_TR_FUNCTIONS(WheelTexts)

 public:
  // The verdict and its findings of evidence in the user's language.
  static QString Verdict(const tarvik::FairnessReport& r);

  // How many spins were tested and how many results were left out.
  static QString Spins(const tarvik::FairnessReport& r);
  // The 37 pockets' chi-square test.
  static QString Pockets(const tarvik::FairnessReport& r);
  // The hottest or the coldest pocket, with its chance alone and corrected.
  static QString Extreme(const tarvik::ExtremePocket& e);
  static QString Group(const tarvik::GroupTest& g);
  static QString ColourRun(const tarvik::RunFinding& run);
  static QString RunsWithout(const std::vector<tarvik::RunFinding>& runs);
  static QString RunsTest(const tarvik::RunsTest& t);
  // An arc; its corrected chance only once simulated.
  static QString Sector(const tarvik::SectorArc& arc);
  // How the sectors' chances were simulated, or that they are still on the way.
  static QString SectorsNote(const tarvik::FairnessReport& r, uint64_t seed);
  static QString SectorsPending();

 private:
  // A group's cell by its place in it, and a colour as a cell of the colours.
  static QString CellName(tarvik::ResultGroup group, size_t cell);
  static QString ColourName(tarvik::ResultColour colour);
  // A colour as what a run is of or without.
  static QString RunColourName(tarvik::ResultColour colour);
  static QString Finding(const tarvik::FairnessReport& r, const tarvik::Finding& finding);
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_TEXTS_H_

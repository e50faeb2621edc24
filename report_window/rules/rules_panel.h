// RulesPanel: the compact rows of choices above the report's pages: the
// betting system, the unit, the table limit and what the table does at it,
// the bankroll, stop-loss and take-profit (ReportRules).
//
// It starts from the rules kept in the user's settings and keeps every
// change there at once; Changed() follows each change, so the report can
// replay the spins played under the new rules. The panel owns its controls;
// it keeps no reference to anything else.
#ifndef TARVIK_REPORT_WINDOW_RULES_RULES_PANEL_H_
#define TARVIK_REPORT_WINDOW_RULES_RULES_PANEL_H_

#include <QList>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "report_window/module_export.h"
#include "report_window/rules/report_rules.h"

class QComboBox;
class QSpinBox;

class TARVIK_REPORT_MODULE_API RulesPanel : public QWidget {
  Q_OBJECT

 public:
  explicit RulesPanel(QWidget* parent = nullptr);

  ReportRules rules() const { return rules_; }
  // Each choice's caption and what it shows, in the panel's order, as the
  // saved report lists them.
  QList<std::pair<QString, QString>> Described() const;

  // The name the panel's list gives a system, for the other pages.
  static QString SystemCaption(tarvik::SystemKind kind);

 signals:
  void Changed();

 private:
  void Show(const ReportRules& rules);
  void Read();

  ReportRules rules_;
  QComboBox* system_ = nullptr;
  QSpinBox* unit_ = nullptr;
  QSpinBox* table_limit_ = nullptr;
  QComboBox* at_limit_ = nullptr;
  QSpinBox* bankroll_ = nullptr;
  QSpinBox* stop_loss_ = nullptr;
  QSpinBox* take_profit_ = nullptr;
  std::vector<std::pair<QString, QWidget*>> fields_;  // caption and control, in order
};

#endif  // TARVIK_REPORT_WINDOW_RULES_RULES_PANEL_H_

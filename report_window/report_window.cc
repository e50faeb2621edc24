#include "report_window/report_window.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "report_window/common/figure_labels.h"
#include "report_window/common/figure_text.h"
#include "report_window/comparison/comparison_page.h"
#include "report_window/report_help.h"
#include "report_window/rules/rules_panel.h"
#include "report_window/saving/report_html.h"
#include "report_window/saving/report_saver.h"
#include "report_window/session/session_page.h"
#include "report_window/wheel/wheel_page.h"

ReportWindow::ReportWindow(QWidget* main_window) : ReportView(main_window, Qt::Window) {
  setObjectName(QStringLiteral("ReportWindow"));
  setWindowTitle(tr("Отчёт о сессии"));
  setFont(ReportWindowFont());
  rules_panel_ = new RulesPanel(this);
  rules_ = rules_panel_->rules();
  connect(rules_panel_, &RulesPanel::Changed, this, &ReportWindow::Replay);

  saver_ = new ReportSaver(this, [this] { return SavedHtml(); });
  session_ = new SessionPage(rules_, saver_, this);
  connect(session_, &SessionPage::LuckUpdated, this, &ReportWindow::LuckUpdated);

  auto* save_row = new QHBoxLayout;
  save_row->addStretch(1);
  auto* save_button = new QPushButton(saver_->SaveReportAction()->text(), this);
  save_button->setObjectName(QStringLiteral("SaveReportButton"));
  connect(save_button, &QPushButton::clicked, saver_->SaveReportAction(), &QAction::trigger);
  save_row->addWidget(save_button);

  // The comparison is built the first time it is shown: a report that is
  // never compared carries none of it.
  auto* comparison_host = new QWidget(this);
  auto* comparison_layout = new QVBoxLayout(comparison_host);
  comparison_layout->setContentsMargins(0, 0, 0, 0);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("ReportPages"));
  pages_->setDocumentMode(true);
  pages_->addTab(session_, tr("Сессия"));
  pages_->addTab(comparison_host, tr("Сравнение"));
  wheel_page_ = new WheelPage(this);
  pages_->addTab(wheel_page_, tr("Колесо"));
  build_comparison_ = [this, comparison_host, comparison_layout] {
    if (comparison_ != nullptr) return;
    comparison_ = new ComparisonPage(comparison_host);
    comparison_layout->addWidget(comparison_);
    comparison_->SetSession(results_, rules_);
  };
  connect(pages_, &QTabWidget::currentChanged, this, [this, comparison_host] {
    session_->SetInFront(pages_->currentWidget() == session_);
    if (pages_->currentWidget() == comparison_host) build_comparison_();
  });

  AddReportShortcuts(this, pages_);

  // The report scrolls rather than squeezes its text when the window is
  // smaller than the report's least size.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(BuildReadingWarning());
  layout->addWidget(rules_panel_);
  layout->addWidget(pages_, 1);
  layout->addLayout(save_row);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ReportScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  setMinimumSize(kLeastSize);
  resize(900, 940);
}

ReportWindow::~ReportWindow() = default;

QWidget* ReportWindow::BuildReadingWarning() {
  reading_warning_ = Caption(QString(), this);
  reading_warning_->setObjectName(QStringLiteral("ReadingWarning"));
  reading_warning_->setWordWrap(true);
  reading_warning_->setMargin(4);
  // As the main window's notice: dark red on the pale yellow of a note.
  reading_warning_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff4c0; color: #a00000; border: 1px solid #a00000; }"));
  reading_warning_->hide();
  return reading_warning_;
}

std::optional<tarvik::SystemPlay> ReportWindow::ChosenPlay() const {
  if (rules_ == ReportRules{}) return std::nullopt;
  return rules_.Play();
}

void ReportWindow::SetReadingWarning(const QString& warning) {
  reading_warning_->setText(warning);
  reading_warning_->setVisible(!warning.isEmpty());
}

void ReportWindow::ShowSession(const tarvik::ModelState& model, const QString& file_name) {
  file_name_ = file_name;
  // The spins played, as a fresh load would replay them.
  const auto played = static_cast<size_t>(std::clamp<int64_t>(
      model.SpinsPlayed, 0, std::min<int64_t>(model.ResultCount, tarvik::kMaxResults)));
  results_.assign(model.ResultsTable.begin(), model.ResultsTable.begin() + played);
  saver_->SetFileName(file_name);
  Replay();
}

void ReportWindow::Replay() {
  rules_ = rules_panel_->rules();
  // The title names the file and the system, so two reports side by side,
  // or a saved one, say which is which.
  setWindowTitle(
      tr("Отчёт о сессии — %1 — %2").arg(file_name_, RulesPanel::SystemCaption(rules_.system)));
  // The session last: its luck, the slowest of the figures, is asked for
  // after the other pages' work has started.
  wheel_page_->Show(std::span<const int32_t>(results_));
  if (comparison_ != nullptr) comparison_->SetSession(results_, rules_);
  session_->Show(results_, rules_);
}

bool ReportWindow::LuckShown() const { return session_->LuckShown(); }

const tarvik::BalanceBand& ReportWindow::Band() const { return session_->Band(); }

bool ReportWindow::BandShown() const { return session_->BandShown(); }

void ReportWindow::SetSavePathAsker(SavePathAsker asker) {
  saver_->SetSavePathAsker(std::move(asker));
}

QByteArray ReportWindow::SavedHtml() {
  // Every page's figures, whichever page is in front: the comparison is
  // built for the save if it never was, and each page brought up to date.
  build_comparison_();
  comparison_->BringUpToDate();
  wheel_page_->ShownReport();

  QList<std::pair<QString, QString>> about = {
      {tr("Файл"), file_name_},
      {tr("Спины"), NumberText(static_cast<int64_t>(results_.size()))},
      {tr("Ставки"), rules_.system == tarvik::SystemKind::kTriangular
                         ? tr("как играет главное окно")
                         : tr("на красное, по системе")},
  };
  about.append(rules_panel_->Described());
  about.append({tr("Конец"), findChild<QLabel*>(QStringLiteral("SummaryEnd"))->text()});
  about.append(
      {tr("Сохранён"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
  if (!reading_warning_->text().isEmpty()) about.append({tr("Чтение"), reading_warning_->text()});

  QString comparison =
      TableWidgetHtml(comparison_->findChild<QTableWidget*>(QStringLiteral("ComparisonTable")));
  comparison += ParagraphHtml(comparison_->findChild<QLabel*>(QStringLiteral("ComparisonNote")));
  QString wheel;
  for (const char* name : {"WheelVerdict", "WheelSpins"}) {
    wheel += ParagraphHtml(wheel_page_->findChild<QLabel*>(QLatin1String(name)));
  }
  wheel += GridHtml(wheel_page_->FiguresGrid());

  return ReportHtml(
      windowTitle(),
      {{tr("Сессия и правила"), PairsHtml(about, QStringLiteral("About"))},
       {pages_->tabText(0), ChartsHtml(session_->SavedCharts()) + BoxesHtml(session_)},
       {pages_->tabText(1), comparison},
       {pages_->tabText(2), wheel}});
}

void ReportWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  session_->StopLuck();
}

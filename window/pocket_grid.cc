/*
 * Builds one button per pocket. PocketStyle gives each button a style sheet coloured by
 * ClassifyResult. The constructor places the buttons in a grid and forwards each click as
 * PocketChosen with that button's number.
 */
#include "window/pocket_grid.h"

#include <QGridLayout>
#include <QPushButton>

#include "core/progression.h"

namespace {

// Black is the starting background, so the Black case only breaks. The pressed and disabled states
// get their own look over any colour.
QString PocketStyle(int pocket) {
  const char* background = "#1a1a1a";
  switch (tarvik::ClassifyResult(pocket)) {
    case tarvik::ResultColour::Red:
      background = "#c0161d";
      break;
    case tarvik::ResultColour::Zero:
      background = "#138a36";
      break;
    case tarvik::ResultColour::Black:
      break;
  }
  return QStringLiteral(
             "QPushButton { background: %1; color: white; font: bold 15px; border: 1px solid "
             "#d8d8d8; border-radius: 3px; }"
             "QPushButton:pressed { border: 3px solid #f0c000; }"
             "QPushButton:disabled { background: #9a9a9a; color: #e8e8e8; }")
      .arg(QLatin1String(background));
}

}  // namespace

PocketGrid::PocketGrid(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  for (int pocket = 0; pocket <= 36; ++pocket) {
    auto* button = new QPushButton(QString::number(pocket), this);
    button->setObjectName(QStringLiteral("Pocket%1").arg(pocket));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(PocketStyle(pocket));
    button->setMinimumSize(kPocketWidth, kPocketHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The pocket is captured by value, so each button emits its own number.
    connect(button, &QPushButton::clicked, this, [this, pocket] { emit PocketChosen(pocket); });
    // Zero spans all twelve columns of row 0. Pocket 5 gives (5-1)%3 = 1, so row 2, and (5-1)/3 =
    // 1, so column 1. Rows 1 to 3 thus hold 3, 2, 1 of each column.
    if (pocket == 0) {
      grid->addWidget(button, 0, 0, 1, 12);
    } else {
      // 3, 6, ... 36 on the top row; 1, 4, ... 34 on the bottom one.
      grid->addWidget(button, 3 - (pocket - 1) % 3, (pocket - 1) / 3);
    }
  }
}

#include "window/reading_notice.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>

#include "window/window_fonts.h"

QString ReadingWarningText(const tarvik::ReadingCheck& check) {
  if (!check.Misread()) return QString();
  QStringList lines;
  lines << QCoreApplication::translate("ReadingNotice",
                                       "Правила окна читают этот файл не так, как он записан.");
  if (check.MissesNumbers()) {
    lines << QCoreApplication::translate("ReadingNotice", "Чисел в файле: %1, прочитано: %2.")
                 .arg(check.plain_numbers)
                 .arg(check.read);
  }
  if (check.off_wheel > 0) {
    lines << QCoreApplication::translate("ReadingNotice", "Чисел больше 36: %1.")
                 .arg(check.off_wheel);
  }
  if (OffersNumberList(check)) {
    lines << QCoreApplication::translate(
        "ReadingNotice", "Правая кнопка мыши → «Открыть как список чисел» читает все числа.");
  } else {
    lines << QCoreApplication::translate(
        "ReadingNotice",
        "На колесе нет номеров больше 36: как список чисел этот файл тоже не прочитать.");
  }
  return lines.join(QLatin1Char('\n'));
}

bool OffersNumberList(const tarvik::ReadingCheck& check) {
  // A value the window read above 36 is two digits of one run of digits in
  // the file, which the list of numbers reads as a number above 36 too.
  return check.Misread() && check.off_wheel == 0;
}

ReadingNotice::ReadingNotice(QAbstractScrollArea* history) : QLabel(history->viewport()) {
  setObjectName(QStringLiteral("ReadingNotice"));
  setFont(FormFont());
  setWordWrap(true);
  setAlignment(Qt::AlignTop | Qt::AlignLeft);
  setMargin(2);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Dark red on the pale yellow of a note, so it cannot pass for history.
  // A style sheet: the list's viewport would paint its own base colour over
  // a palette's.
  setStyleSheet(QStringLiteral("QLabel { background: #fff4c0; color: #a00000; }"));
  setGeometry(history->viewport()->rect());
  history->viewport()->installEventFilter(this);
  hide();
}

void ReadingNotice::ShowWarning(const QString& warning) {
  setText(warning);
  setVisible(!warning.isEmpty());
}

bool ReadingNotice::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
  return QLabel::eventFilter(watched, event);
}

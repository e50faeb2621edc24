// SelectableLabel: selectable once the pointer comes over it, and the same
// size and picture before as after, so nothing moves when it does.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QtTest>

#include "report_window/common/figure_text.h"
#include "report_window/common/selectable_label.h"

class SelectableLabelTest : public QObject {
  Q_OBJECT

 private slots:
  // Numbers and shares are right-aligned, prose is left-aligned, and the empty text checks the
  // case with nothing drawn.
  void becomesSelectableWhenThePointerEnters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::newRow("figure") << QStringLiteral("-1455894") << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("share") << QStringLiteral("0.843503%") << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("Cyrillic") << QStringLiteral("удачнее, если больше") << int(Qt::AlignLeft);
    QTest::newRow("empty") << QString() << int(Qt::AlignRight | Qt::AlignVCenter);
  }
  void becomesSelectableWhenThePointerEnters() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QWidget window;
    // The eager label is selectable from the start and is the reference for size and picture.
    auto* lazy = new SelectableLabel(text, &window);
    auto* eager = new QLabel(text, &window);
    // Both labels get the same font and alignment, so any difference comes from selectability
    // alone.
    for (QLabel* label : {static_cast<QLabel*>(lazy), eager}) {
      label->setFont(FigureFont());
      label->setAlignment(Qt::Alignment(alignment));
    }
    eager->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lazy->resize(180, 24);
    eager->resize(180, 24);
    // Before the pointer enters, the label is not selectable, yet its size hints and picture
    // already match the selectable one.
    QVERIFY(!lazy->Selectable());
    QCOMPARE(lazy->sizeHint(), eager->sizeHint());
    QCOMPARE(lazy->minimumSizeHint(), eager->minimumSizeHint());
    const QImage before = lazy->grab().toImage();
    QCOMPARE(before, eager->grab().toImage());
    // The text is there to compare: not the empty label's picture.
    QLabel empty(&window);
    empty.setFont(FigureFont());
    empty.resize(lazy->size());
    // The pictures may only equal an empty label's when the text is empty, so a match above cannot
    // come from both drawing nothing.
    QCOMPARE(before == empty.grab().toImage(), text.isEmpty());

    // A synthetic enter event at (5,5) in the label's own coordinates.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), lazy->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(lazy, &enter);
    QVERIFY(lazy->Selectable());
    QCOMPARE(lazy->textInteractionFlags(), Qt::TextInteractionFlags(Qt::TextSelectableByMouse));
    QCOMPARE(lazy->sizeHint(), eager->sizeHint());
    // Turning selectable must not change the picture or the text.
    QCOMPARE(lazy->grab().toImage(), before);
    QCOMPARE(lazy->text(), text);
  }
};

QTEST_MAIN(SelectableLabelTest)
#include "selectable_label_test.moc"

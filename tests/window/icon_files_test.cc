// The installed icons, rendered by the build from the scalable one: each has
// its size, and each, brought to 32 x 32, looks like the program's own icon.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "window/program_icon.h"

namespace {

// Over white, as a desktop would draw it, so transparent corners compare equal.
QImage OnWhite(const QImage& image) {
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, image);
  return out;
}

// The share of pixels whose colour differs by more than a quarter of the range
// in any channel.
double ShareDiffering(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                    std::abs(p.blue() - q.blue())}) > 64) {
        ++differing;
      }
    }
  }
  return double(differing) / (a.width() * a.height());
}

}  // namespace

class IconFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void everySizeLooksLikeTheProgramIcon() {
    const QImage program = OnWhite(ProgramIcon().toImage());
    QImage mirrored = program.mirrored(true, false);  // a wheel drawn the wrong way round
    QVERIFY2(ShareDiffering(program, mirrored) > 0.2, "the comparison cannot tell wheels apart");
    for (int size : {16, 32, 48, 64, 128, 256}) {
      const QString path =
          QStringLiteral(TARVIK_ICON_DIR "/%1x%1/io.github.tarvik.modeller.png").arg(size);
      const QImage icon(path);
      QVERIFY2(!icon.isNull(), qPrintable(path));
      QCOMPARE(icon.size(), QSize(size, size));
      // Compared at the smaller of the two sizes; only edges may differ, where
      // the pixel art steps and the drawing blends.
      const int common = std::min(size, 32);
      const auto at = [common](const QImage& image) {
        return image.scaled(common, common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      };
      const double share = ShareDiffering(OnWhite(at(icon)), at(program));
      qInfo("%d px: %.3f differ", size, share);
      QVERIFY2(share < 0.1, qPrintable(QStringLiteral("%1 px: %2 differ").arg(size).arg(share)));
    }
  }
};

QTEST_MAIN(IconFilesTest)
#include "icon_files_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The installed icons are rendered from SVG files, the window icons are
// painted by the programs: both must show the same picture.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QtTest>
#include <cstdlib>
#include <functional>

#include "compressor/window/tarvex_icon.h"
#include "tableeditor/window/vesplin_icon.h"

namespace {

// The mean difference of two pictures of one size, over every channel of
// every pixel, from 0 (the same) to 1. Premultiplied, so that the colour of a
// fully transparent pixel does not count.
double MeanDifference(const QImage& first, const QImage& second) {
  const QImage a = first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage b = second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  double total = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const uchar*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const uchar*>(b.constScanLine(y));
    for (int at = 0; at < a.width() * 4; ++at) {
      total += std::abs(rowA[at] - rowB[at]);
    }
  }
  return total / (255.0 * 4 * a.width() * a.height());
}

}  // namespace

class IconPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void RenderedIconShowsThePaintedPicture_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("size");
    // At these sizes the two rasterizers' edge smoothing differs by less than
    // a thousandth; at 16 and 32 pixels it alone reaches a few hundredths.
    for (const char* program : {"Tarvex", "Vesplin"}) {
      for (const int size : {48, 64}) {
        QTest::addRow("%s %d", program, size) << QString::fromLatin1(program) << size;
      }
    }
  }

  void RenderedIconShowsThePaintedPicture() {
    QFETCH(QString, program);
    QFETCH(int, size);
    const QIcon painted =
        program == QStringLiteral("Tarvex") ? compressor::TarvexIcon() : tableeditor::VesplinIcon();
    const QString path = QStringLiteral("%1/%2x%2/apps/io.github.tarvexvesplin.%3.png")
                             .arg(QStringLiteral(TV_HICOLOR_DIR))
                             .arg(size)
                             .arg(program);
    const QImage rendered(path);
    QVERIFY2(!rendered.isNull(), qPrintable(path));
    QCOMPARE(rendered.size(), QSize(size, size));

    const double difference = MeanDifference(painted.pixmap(size, size).toImage(), rendered);
    QVERIFY2(difference < 0.003, qPrintable(QStringLiteral("differs by %1").arg(difference)));
  }

  // The measure itself tells the two programs' pictures apart.
  void TheTwoProgramsIconsDiffer() {
    const QImage tarvex = compressor::TarvexIcon().pixmap(64, 64).toImage();
    const QImage vesplin = tableeditor::VesplinIcon().pixmap(64, 64).toImage();
    QVERIFY(MeanDifference(tarvex, vesplin) > 0.1);
  }
};

QTEST_MAIN(IconPictureTest)
#include "icon_picture_test.moc"

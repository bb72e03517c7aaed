// SPDX-License-Identifier: GPL-3.0-or-later
// The installed icons are rendered from SVG files, the window icons are
// painted by the programs: both must show the same picture.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QtTest>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "programicons/tarvex_icon.h"
#include "programicons/vesplin_icon.h"
#include "programicons/vesplin_script_icon.h"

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

struct ProgramIcon {
  const char* program;
  QIcon (*painted)();
};

const std::vector<ProgramIcon>& ProgramIcons() {
  static const std::vector<ProgramIcon> icons = {
      {"Tarvex", programicons::TarvexIcon},
      {"Vesplin", programicons::VesplinIcon},
      {"VesplinScript", programicons::VesplinScriptIcon},
  };
  return icons;
}

}  // namespace

class IconPictureTest : public QObject {
  Q_OBJECT

 private slots:
  void RenderedIconShowsThePaintedPicture_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("size");
    // At these sizes the two rasterizers' edge smoothing differs by less than
    // a thousandth; at 16 and 32 pixels it alone reaches a few hundredths.
    for (int icon = 0; icon < static_cast<int>(ProgramIcons().size()); ++icon) {
      for (const int size : {48, 64}) {
        QTest::addRow("%s %d", ProgramIcons()[static_cast<std::size_t>(icon)].program, size)
            << icon << size;
      }
    }
  }

  void RenderedIconShowsThePaintedPicture() {
    QFETCH(int, icon);
    QFETCH(int, size);
    const ProgramIcon& program = ProgramIcons()[static_cast<std::size_t>(icon)];
    const QString path = QStringLiteral("%1/%2x%2/apps/io.github.tarvexvesplin.%3.png")
                             .arg(QStringLiteral(TV_HICOLOR_DIR))
                             .arg(size)
                             .arg(QLatin1String(program.program));
    const QImage rendered(path);
    QVERIFY2(!rendered.isNull(), qPrintable(path));
    QCOMPARE(rendered.size(), QSize(size, size));

    const double difference =
        MeanDifference(program.painted().pixmap(size, size).toImage(), rendered);
    QVERIFY2(difference < 0.003, qPrintable(QStringLiteral("differs by %1").arg(difference)));
  }

  // The measure itself tells every two programs' pictures apart.
  void EachProgramsIconDiffersFromTheOthers() {
    const std::vector<ProgramIcon>& icons = ProgramIcons();
    for (std::size_t first = 0; first < icons.size(); ++first) {
      for (std::size_t second = first + 1; second < icons.size(); ++second) {
        const double difference = MeanDifference(icons[first].painted().pixmap(64, 64).toImage(),
                                                 icons[second].painted().pixmap(64, 64).toImage());
        QVERIFY2(difference > 0.1, qPrintable(QStringLiteral("%1 and %2 differ by %3")
                                                  .arg(QLatin1String(icons[first].program))
                                                  .arg(QLatin1String(icons[second].program))
                                                  .arg(difference)));
      }
    }
  }
};

QTEST_MAIN(IconPictureTest)
#include "icon_picture_test.moc"

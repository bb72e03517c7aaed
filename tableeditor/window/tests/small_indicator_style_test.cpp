// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/window/small_indicator_style.h"

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

namespace tableeditor {

// The section options are 33 or 41 pixels wide and 13 high, with an 11-pixel
// font; every installed style must leave their captions room.
class SmallIndicatorStyleTest : public QObject {
  Q_OBJECT

 private slots:
  // Makes one row for each style key Qt reports here, so the slot below runs once per installed
  // style and a failure names the style.
  void CaptionsFitInEveryStyle_data() {
    QTest::addColumn<QString>("style");
    for (const QString& key : QStyleFactory::keys()) {
      QTest::newRow(key.toUtf8().constData()) << key;
    }
  }

  void CaptionsFitInEveryStyle() {
    QFETCH(QString, style);
    // Declared before the buttons because setStyle takes no ownership: the style must outlive each
    // button using it.
    SmallIndicatorStyle smallIndicator(QStyleFactory::create(style));
    const struct {
      const char* caption;
      int width;
    } options[] = {{"15", 33}, {"16", 33}, {"17", 41}};
    for (const auto& option : options) {
      QRadioButton button(QString::fromLatin1(option.caption));
      QFont font = button.font();
      font.setPixelSize(11);
      button.setFont(font);
      button.setStyle(&smallIndicator);
      button.setGeometry(8, 16, option.width, 13);

      QStyleOptionButton styleOption;
      // initFrom copies the button's rectangle, font metrics and palette but not its caption, so
      // the text is set separately.
      styleOption.initFrom(&button);
      styleOption.text = button.text();
      const QRect indicator =
          smallIndicator.subElementRect(QStyle::SE_RadioButtonIndicator, &styleOption, &button);
      const QRect contents =
          smallIndicator.subElementRect(QStyle::SE_RadioButtonContents, &styleOption, &button);
      // The comparison is strict, so a caption 20 pixels wide needs at least 21.
      QVERIFY2(contents.width() > button.fontMetrics().horizontalAdvance(button.text()),
               option.caption);
      // right() is the last column inside the rectangle: an indicator over columns 0 to 10 passes
      // with contents from 11.
      QVERIFY2(indicator.height() <= 13 && indicator.right() < contents.left(), option.caption);

      // Drawing stays inside the button and reaches the caption's place.
      QImage image(button.size(), QImage::Format_ARGB32);
      // Starting from transparent pixels lets zero alpha mean untouched.
      image.fill(Qt::transparent);
      button.render(&image);
      bool inked = false;
      for (int x = contents.left(); x <= contents.right() && !inked; ++x) {
        for (int y = 0; y < image.height() && !inked; ++y) {
          // render also paints the window background, so a pixel in that colour does not count as
          // caption.
          inked = qAlpha(image.pixel(x, y)) != 0 &&
                  image.pixelColor(x, y) != button.palette().color(QPalette::Window);
        }
      }
      QVERIFY2(inked, option.caption);
    }
  }
};

}  // namespace tableeditor

QTEST_MAIN(tableeditor::SmallIndicatorStyleTest)
#include "small_indicator_style_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/utf8_text.h"

#include <QtTest>
#include <string>

// Checks the conversion from UTF-8 to QString and its reverse against one table of rows, so each
// row must hold in both directions. The metatype declaration lets QTest use std::string as a
// column type.
Q_DECLARE_METATYPE(std::string)

class Utf8TextTest : public QObject {
  Q_OBJECT

 private slots:
  void TextCrossesBothWaysUnchanged_data();
  void TextCrossesBothWaysUnchanged();
};

void Utf8TextTest::TextCrossesBothWaysUnchanged_data() {
  QTest::addColumn<std::string>("utf8");
  QTest::addColumn<QString>("shown");
  QTest::newRow("empty") << std::string() << QString();
  QTest::newRow("ASCII") << std::string("[15 01]") << QStringLiteral("[15 01]");
  QTest::newRow("two bytes") << std::string("\xC3\xA9t\xC3\xA9") << QStringLiteral("\u00E9t\u00E9");
  QTest::newRow("outside the BMP")
      << std::string("\xF0\x9F\x98\x80") << QString::fromUcs4(U"\U0001F600", 1);
  // The explicit length keeps the zero byte and what follows; built from the bare literals, both
  // strings would end after "a".
  QTest::newRow("a zero byte inside") << std::string("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
}

void Utf8TextTest::TextCrossesBothWaysUnchanged() {
  QFETCH(std::string, utf8);
  QFETCH(QString, shown);
  QCOMPARE(windowkit::FromUtf8(utf8), shown);
  QCOMPARE(windowkit::ToUtf8(shown), utf8);
}

QTEST_APPLESS_MAIN(Utf8TextTest)
#include "utf8_text_test.moc"

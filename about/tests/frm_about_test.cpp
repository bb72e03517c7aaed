// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/frm_about.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "about/tests/support/no_sys_info.h"
#include "dialogs/tests/support/scripted_dialogs.h"

namespace {

// Tests the About box as a real Qt widget: its texts and geometry, its placement, the keys that
// close it and the system-information button. The tests build their boxes from SampleInfo and from
// services that find no program, so nothing outside the test is started. Messages go to a scripted
// dialogs object that one test object shares between its test functions.
about::AboutInfo SampleInfo() {
  about::AboutInfo info;
  info.title = QStringLiteral("Tarvex");
  // Three different numbers, so that their order shows.
  info.major = 2;
  info.minor = 7;
  info.revision = 13;
  info.description = QStringLiteral("This badly compresses text in Earthbound style.");
  // The tags are there because a label that guessed its format could take them for rich text; the
  // first test checks that the format is plain.
  info.disclaimer = QStringLiteral("Warning: <b>Oh</b>, wait. Nevermind.");
  return info;
}

}  // namespace

class FrmAboutTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsTheProgramsTextsAtTheirPlaces();
  void OpensCentredOrAtTheGivenPoint();
  // Qt Test calls the slot with the _data suffix first and then runs the test once for each row it
  // added.
  void EnterAndEscapeClose_data();
  void EnterAndEscapeClose();
  void SystemInfoWithoutProgramShowsTheMessageAndStaysOpen();

 private:
  testsupport::ScriptedDialogs dialogs_;
};

void FrmAboutTest::ShowsTheProgramsTextsAtTheirPlaces() {
  about::frmAbout box(SampleInfo(), dialogs_, testsupport::NoSysInfo());
  QCOMPARE(box.windowTitle(), QStringLiteral("About Tarvex"));
  QCOMPARE(box.size(), QSize(382, 237));
  // Equal minimum and maximum sizes mean that the user cannot resize the box.
  QCOMPARE(box.minimumSize(), box.maximumSize());
  QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));

  struct Expected {
    const char* name;
    QRect place;
    QString text;
  };
  const Expected labels[] = {
      {"picIcon", {16, 16, 36, 36}, {}},
      {"lblTitle", {70, 16, 259, 32}, "Tarvex"},
      {"lblVersion", {70, 52, 259, 15}, "Version 2.7.13"},
      {"lblDescription", {70, 75, 259, 78}, "This badly compresses text in Earthbound style."},
      {"lblDisclaimer", {17, 175, 258, 55}, "Warning: <b>Oh</b>, wait. Nevermind."},
  };
  for (const Expected& expected : labels) {
    auto* label = box.findChild<QLabel*>(QString::fromLatin1(expected.name));
    // On failure the macro returns from the test, so the null pointer is not used below.
    QVERIFY2(label != nullptr, expected.name);
    QCOMPARE(label->geometry(), expected.place);
    // The picIcon row leaves its text null, so only its place is compared.
    if (!expected.text.isNull()) {
      QCOMPARE(label->text(), expected.text);
      QCOMPARE(label->textFormat(), Qt::PlainText);
    }
  }
  const Expected buttons[] = {
      {"cmdOK", {283, 175, 84, 23}, "OK"},
      {"cmdSysInfo", {284, 205, 83, 23}, "&System Info..."},
  };
  for (const Expected& expected : buttons) {
    auto* button = box.findChild<QPushButton*>(QString::fromLatin1(expected.name));
    QVERIFY2(button != nullptr, expected.name);
    QCOMPARE(button->geometry(), expected.place);
    QCOMPARE(button->text(), expected.text);
  }
  QVERIFY(box.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
}

void FrmAboutTest::OpensCentredOrAtTheGivenPoint() {
  about::frmAbout centred(SampleInfo(), dialogs_, testsupport::NoSysInfo());
  // The constructor already places the box, so the geometry can be checked without showing it.
  QCOMPARE(centred.geometry().center(),
           QGuiApplication::primaryScreen()->availableGeometry().center());

  about::AboutInfo placed = SampleInfo();
  placed.clientAreaAt = QPoint(156, 129);
  about::frmAbout atPoint(placed, dialogs_, testsupport::NoSysInfo());
  QCOMPARE(atPoint.geometry(), QRect(156, 129, 382, 237));
}

void FrmAboutTest::EnterAndEscapeClose_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Enter") << int{Qt::Key_Return};
  QTest::newRow("Escape") << int{Qt::Key_Escape};
}

void FrmAboutTest::EnterAndEscapeClose() {
  QFETCH(int, key);
  about::frmAbout box(SampleInfo(), dialogs_, testsupport::NoSysInfo());
  // exec() blocks in its own event loop, so the key press is queued beforehand and arrives once
  // that loop runs.
  QTimer::singleShot(0, &box, [&box, key] {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box,
                    static_cast<Qt::Key>(key));
  });
  // OK gives 1 and Escape gives 0, so -1 can only come from this timeout. With the box as context,
  // the timer dies with it.
  QTimer::singleShot(5000, &box, [&box] { box.done(-1); });  // keeps a failure from hanging
  const int result = box.exec();
  QVERIFY(result != -1);
  QVERIFY(!box.isVisible());
  QVERIFY(dialogs_.Requests().empty());
}

void FrmAboutTest::SystemInfoWithoutProgramShowsTheMessageAndStaysOpen() {
  about::frmAbout box(SampleInfo(), dialogs_, testsupport::NoSysInfo());
  box.show();
  QApplication::setActiveWindow(&box);
  // Qt delivers an access key only in the active window, so the test waits for activation before
  // it presses Alt+S, the key marked in "&System Info...".
  QVERIFY(QTest::qWaitForWindowActive(&box));
  QTest::keyClick(&box, Qt::Key_S, Qt::AltModifier);
  const std::vector<dialogs::Message> expected{{"System Information Is Unavailable At This Time",
                                                "Tarvex", dialogs::MessageIcon::kNone,
                                                dialogs::MessageButtons::kOk}};
  // An access key presses its button after a short animation.
  QTRY_COMPARE(dialogs_.Messages(), expected);
  QVERIFY(box.isVisible());
  // The scripted dialogs outlive this test function, so its message is removed before another one
  // looks at them.
  dialogs_.ClearRequests();
}

// This makes the QApplication that widgets need and runs the private slots. The moc include below
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FrmAboutTest)
#include "frm_about_test.moc"

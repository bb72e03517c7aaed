// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/frm_tarvex.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QtTest>

#include "about/frm_about.h"
#include "about/tests/support/no_sys_info.h"
#include "compressor/tests/support/lying_encoder.h"
#include "compressor/window/active_dictionary.h"
#include "dialogs/tests/support/scripted_dialogs.h"
#include "windowkit/tests/support/window_test_support.h"

using dialogs::Message;
using dialogs::MessageButtons;
using dialogs::MessageIcon;
using testsupport::Button;
using testsupport::Label;
using testsupport::TextBox;

// Drives a real window through its controls, found by object name, with scripted dialogs in place
// of real message boxes and clipboard. QtTest runs each private slot as a test, once for each row
// where a slot of the same name ending in _data supplies rows, and calls init() before and
// cleanup() after every run, so no state passes from one run to the next. Tests press keys or
// click buttons, then compare the output box, the four figure labels and the recorded dialog
// requests.
class FrmTarvexTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void WindowIsDrawnAsDesigned();
  void CaptionsFitTheirControls();
  void FocusStartsInTheInputAndFollowsTheOrder();
  void InputCountFollowsEveryChange();
  void EnterCompressesAndShiftEnterBreaksTheLine();
  void WorkedExamplesShowTheirCaptions_data();
  void WorkedExamplesShowTheirCaptions();
  void EmptyInputChangesNothing();
  void CharacterWithoutCodeIsRefused_data();
  void CharacterWithoutCodeIsRefused();
  void CodesTheGuardCatchesAreNotShown();
  void PasteReplacesTheWholeInput_data();
  void PasteReplacesTheWholeInput();
  void CopyTakesTheWholeOutputWithTheUsersEdits();
  void AccessKeysPressTheirButtons();
  void AboutShowsTarvexsBoxModally();
  void EscQuitsFromAnywhere_data();
  void EscQuitsFromAnywhere();

 private:
  // Types at the cursor, so the text joins what the box already holds; tests that need a fresh
  // input call setPlainText instead.
  void Type(const char* box, const QString& text) {
    QTest::keyClicks(TextBox(*window_, box), text);
  }
  QString Output() { return TextBox(*window_, "txtComped")->toPlainText(); }
  // The input count comes first, so mid(1) gives just the labels that Compress writes.
  QStringList Captions() {
    return {Label(*window_, "lblUnBytes")->text(), Label(*window_, "lblCompBytes")->text(),
            Label(*window_, "lblRatio")->text(), Label(*window_, "lblSpace")->text()};
  }

  std::unique_ptr<testsupport::ScriptedDialogs> dialogs_;
  std::unique_ptr<compressor::ActiveDictionary> dictionary_;
  // Holds references to the two objects above, and as the last member is destroyed first.
  std::unique_ptr<compressor::frmTarvex> window_;
};

void FrmTarvexTest::init() {
  dialogs_ = std::make_unique<testsupport::ScriptedDialogs>();
  dictionary_ = std::make_unique<compressor::ActiveDictionary>();
  // The opener is the real one, but no test in this class presses Get Table. NoSysInfo stands in
  // for the platform's system information.
  window_ = std::make_unique<compressor::frmTarvex>(*dialogs_, *dictionary_, gametext::OpenByteFile,
                                                    testsupport::NoSysInfo());
  // The window must be active, or the focus checks and access keys would have nothing to work on.
  QVERIFY(testsupport::ShowActive(*window_));
}

void FrmTarvexTest::cleanup() {
  // Fails the test if the window asked for a dialog that the script did not expect.
  QCOMPARE(dialogs_->Unexpected(), std::vector<std::string>());
  // The window goes first, because it refers to the other two.
  window_.reset();
  dictionary_.reset();
  dialogs_.reset();
}

void FrmTarvexTest::WindowIsDrawnAsDesigned() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("Tarvex"));
  QCOMPARE(window_->size(), QSize(323, 297));
  // Equal minimum and maximum sizes are what setFixedSize leaves, so the user cannot resize the
  // window.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  QVERIFY(!(window_->windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(window_->windowFlags() & Qt::WindowCloseButtonHint);
  QVERIFY(!window_->windowIcon().isNull());
  QCOMPARE(window_->geometry().center(),
           QGuiApplication::primaryScreen()->availableGeometry().center());

  struct Expected {
    const char* name;
    QRect place;
    const char* caption;
  };
  const Expected labels[] = {
      {"lblTexttComp", {16, 16, 121, 25}, "Text to compress"},
      {"lblUnBytes", {152, 16, 89, 25}, "0 bytes"},
      {"lblComped", {16, 120, 121, 25}, "Compressed text"},
      {"lblCompBytes", {152, 120, 89, 25}, "0 bytes"},
      {"lblRatio", {16, 232, 65, 17}, "Ratio: 0%"},
      {"lblSpace", {16, 256, 81, 33}, "Space Saved:"},
  };
  for (const Expected& expected : labels) {
    QLabel* label = Label(*window_, expected.name);
    QCOMPARE(label->geometry(), expected.place);
    QCOMPARE(label->text(), QString::fromLatin1(expected.caption));
    // Plain text keeps a caption from being read as rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
  }
  QVERIFY(Label(*window_, "lblUnBytes")->alignment() & Qt::AlignRight);
  QVERIFY(Label(*window_, "lblCompBytes")->alignment() & Qt::AlignRight);

  const Expected buttons[] = {
      {"cmdPaste", {248, 16, 57, 17}, "Paste"},
      {"cmdCopy", {248, 120, 57, 17}, "Copy"},
      {"cmdClose", {104, 224, 57, 25}, "Clse Tbl"},
      {"cmdLoad", {176, 224, 57, 25}, "Get Table"},
      {"cmdCompress", {248, 224, 57, 25}, "&Compress"},
      {"cmdAbout", {176, 264, 57, 25}, "&About"},
      {"cmdQuit", {248, 264, 57, 25}, "&Quit"},
  };
  for (const Expected& expected : buttons) {
    QPushButton* button = Button(*window_, expected.name);
    QCOMPARE(button->geometry(), expected.place);
    QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
  }
  QVERIFY(Button(*window_, "cmdCompress")->isDefault());

  QCOMPARE(TextBox(*window_, "txtUncomp")->geometry(), QRect(16, 40, 289, 67));
  QCOMPARE(TextBox(*window_, "txtComped")->geometry(), QRect(16, 144, 289, 65));
  for (const char* name : {"txtUncomp", "txtComped"}) {
    QPlainTextEdit* box = TextBox(*window_, name);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The output box can be edited as well, which the copy test depends on.
    QVERIFY(!box->isReadOnly());
    QVERIFY(box->toPlainText().isEmpty());
  }
}

// Measures with the fonts and style in use on the machine that runs the test, so a font that is
// too wide or too tall fails here instead of being cut off on screen.
void FrmTarvexTest::CaptionsFitTheirControls() {
  for (QPushButton* button : window_->findChildren<QPushButton*>()) {
    QStyleOptionButton option;
    option.initFrom(button);
    // The area the button's style leaves for the caption inside the frame, which is smaller than
    // the button itself.
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    // The ampersand marks the access key and is not drawn, so it must not add to the width.
    const QString caption = QString(button->text()).remove(u'&');
    QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(), qPrintable(caption));
    QVERIFY2(metrics.height() <= room.height(),
             qPrintable(QStringLiteral("%1: %2 pixels high in %3, room for %4")
                            .arg(caption)
                            .arg(metrics.height())
                            .arg(QFontInfo(button->font()).family())
                            .arg(room.height())));
  }
  // The labels with the longest captions they show.
  struct Longest {
    const char* name;
    const char* caption;
  };
  for (const Longest& longest :
       {Longest{"lblTexttComp", "Text to compress"}, Longest{"lblComped", "Compressed text"},
        Longest{"lblUnBytes", " 32767 bytes"}, Longest{"lblCompBytes", " 32767 bytes"},
        Longest{"lblRatio", "Ratio:  100%"}, Longest{"lblSpace", "Space Saved:  32767 bytes"}}) {
    // These captions are longer than the ones at start, and the space that NumberText adds counts
    // towards their width.
    QLabel* label = Label(*window_, longest.name);
    // Measured with word wrap inside the label's own size, so a long caption may use a second line
    // where the label is high enough, as in the 33-pixel lblSpace.
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(QPoint(), label->size()),
                          Qt::TextWordWrap | static_cast<int>(label->alignment().toInt()),
                          QString::fromLatin1(longest.caption));
    QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(), longest.name);
  }
}

void FrmTarvexTest::FocusStartsInTheInputAndFollowsTheOrder() {
  QCOMPARE(QApplication::focusWidget(), TextBox(*window_, "txtUncomp"));
  // Starts with the control after the input and ends with the input, so the nine Tabs make a full
  // round.
  const char* order[] = {"txtComped", "cmdCompress", "cmdQuit",  "cmdAbout", "cmdPaste",
                         "cmdCopy",   "cmdLoad",     "cmdClose", "txtUncomp"};
  for (const char* next : order) {
    // Sent to whichever control has the focus now, so one wrong step puts the following ones off
    // too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
  }
}

void FrmTarvexTest::InputCountFollowsEveryChange() {
  QLabel* count = Label(*window_, "lblUnBytes");
  QCOMPARE(count->text(), QStringLiteral("0 bytes"));
  Type("txtUncomp", QStringLiteral("abc"));
  QCOMPARE(count->text(), QStringLiteral(" 3 bytes"));
  // Three Backspaces remove the three letters, and the label then reads " 0 bytes" with its space:
  // it was written by the change handler, not restored to the starting text.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(TextBox(*window_, "txtUncomp"), Qt::Key_Backspace);
  }
  QCOMPARE(count->text(), QStringLiteral(" 0 bytes"));
  // A line break counts as two characters; a character outside ASCII as one.
  TextBox(*window_, "txtUncomp")->setPlainText(QStringLiteral("a\nb\u00E9"));
  QCOMPARE(count->text(), QStringLiteral(" 5 bytes"));
}

void FrmTarvexTest::EnterCompressesAndShiftEnterBreaksTheLine() {
  Type("txtUncomp", QStringLiteral("Hi"));
  QTest::keyClick(TextBox(*window_, "txtUncomp"), Qt::Key_Return);
  // No line was added, so Enter did not reach the box.
  QCOMPARE(TextBox(*window_, "txtUncomp")->toPlainText(), QStringLiteral("Hi"));
  // A single-character code here is the ASCII value plus 30 in hexadecimal: "H" is 48 and gives
  // 78, "i" is 69 and gives 99.
  QCOMPARE(Output(), QStringLiteral("[78][99]"));
  QCOMPARE(Label(*window_, "lblCompBytes")->text(), QStringLiteral(" 2 bytes"));

  QTest::keyClick(TextBox(*window_, "txtUncomp"), Qt::Key_Return, Qt::ShiftModifier);
  Type("txtUncomp", QStringLiteral("x"));
  QCOMPARE(TextBox(*window_, "txtUncomp")->toPlainText(), QStringLiteral("Hi\nx"));
  // Two letters, two for the break and one for "x" make 5.
  QCOMPARE(Label(*window_, "lblUnBytes")->text(), QStringLiteral(" 5 bytes"));

  // Enter in the output box, and the keypad's Enter, run Compress too.
  TextBox(*window_, "txtUncomp")->setPlainText(QStringLiteral("x"));
  // The keypad's Enter is a key of its own and carries a modifier. The filter accepts both keys
  // and tests for Shift alone, so this compresses as well.
  QTest::keyClick(TextBox(*window_, "txtComped"), Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(Output(), QStringLiteral("[A8]"));

  // On a focused button Enter presses that button.
  dialogs_->SetClipboard("Hi");
  Button(*window_, "cmdPaste")->setFocus();
  QTest::keyClick(Button(*window_, "cmdPaste"), Qt::Key_Return);
  QCOMPARE(TextBox(*window_, "txtUncomp")->toPlainText(), QStringLiteral("Hi"));
  // Still the code of "x": Enter pasted "Hi" but did not also run Compress, although that is the
  // default button.
  QCOMPARE(Output(), QStringLiteral("[A8]"));
}

void FrmTarvexTest::WorkedExamplesShowTheirCaptions_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QStringList>("captions");
  QTest::newRow("Hi") << "Hi"
                      << "[78][99]"
                      << QStringList{" 2 bytes", " 2 bytes", "Ratio:  0%", "Space Saved:  0 bytes"};
  // The eight characters, both spaces included, are one dictionary entry with a two-byte code: 8 -
  // 2 = 6 saved, and 6 of 8 is 75%.
  QTest::newRow("in the") << " in the "
                          << "[15 01]"
                          << QStringList{" 8 bytes", " 2 bytes", "Ratio:  75%",
                                         "Space Saved:  6 bytes"};
  QTest::newRow("x") << "x"
                     << "[A8]"
                     << QStringList{" 1 bytes", " 1 bytes", "Ratio:  0%", "Space Saved:  0 bytes"};
  // Single codes for "e" and "r" followed by [15 01] for " in the " would take 4 bytes. The greedy
  // encoder does not look ahead for that and ends with three two-byte codes, 6 bytes.
  QTest::newRow("greedy") << "er in the "
                          << "[15 E0][17 68][15 68]"
                          << QStringList{" 10 bytes", " 6 bytes", "Ratio:  40%",
                                         "Space Saved:  4 bytes"};
  // Three entries of 11, 8 and 8 characters take two bytes each, and the 23 digits one each: 6 +
  // 23 = 29 bytes, which is 21 fewer than 50.
  QTest::newRow("50 characters")
      << " something  in the  of the 01234567890123456789012"
      << "[15 52][15 01][15 0D][60][61][62][63][64][65][66][67][68][69][60][61][62][63][64][65]"
         "[66][67][68][69][60][61][62]"
      << QStringList{" 50 bytes", " 29 bytes", "Ratio:  43%", "Space Saved:  21 bytes"};
}

void FrmTarvexTest::WorkedExamplesShowTheirCaptions() {
  QFETCH(QString, input);
  QFETCH(QString, output);
  QFETCH(QStringList, captions);
  TextBox(*window_, "txtUncomp")->setPlainText(input);
  Button(*window_, "cmdCompress")->click();
  QCOMPARE(Output(), output);
  QCOMPARE(Captions(), captions);
  // Together with the next check this shows that the pointer was put up during the run and taken
  // down again.
  QVERIFY(dialogs_->EverShowedWaitPointer());
  QVERIFY(!dialogs_->IsWaitPointerShown());
  // A successful run shows no message.
  QVERIFY(dialogs_->Requests().empty());

  // The same run again gives the same.
  Button(*window_, "cmdCompress")->click();
  QCOMPARE(Output(), output);
  QCOMPARE(Captions(), captions);
}

void FrmTarvexTest::EmptyInputChangesNothing() {
  Button(*window_, "cmdCompress")->click();
  // Compress returned before it reached the wait pointer.
  QVERIFY(!dialogs_->EverShowedWaitPointer());
  QCOMPARE(Captions(), (QStringList{"0 bytes", "0 bytes", "Ratio: 0%", "Space Saved:"}));

  Type("txtUncomp", QStringLiteral("Hi"));
  Button(*window_, "cmdCompress")->click();
  const QStringList shown = Captions();
  TextBox(*window_, "txtUncomp")->clear();
  Button(*window_, "cmdCompress")->click();
  QCOMPARE(Output(), QStringLiteral("[78][99]"));
  // The input count is left out because clearing the box changed it; the other three labels must
  // still show the figures for "Hi".
  QCOMPARE(Captions().mid(1), shown.mid(1));
}

void FrmTarvexTest::CharacterWithoutCodeIsRefused_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("message");
  // Counted from 0, while the position in the message counts from 1 and takes a break as two. The
  // refused character is the first one without a code, so in these rows the start is the position
  // less 1.
  QTest::addColumn<int>("selectionStart");  // in UTF-16 units
  QTest::addColumn<QString>("selected");
  QTest::newRow("ampersand") << "AB&CD"
                             << "Character \"&\" at position 3 has no game code." << 2 << "&";
  // The selected text of a break is U+2029, the form in which Qt's cursor reports it, not a line
  // feed.
  QTest::newRow("line break") << "ab\ncd"
                              << "Line break at position 3 has no game code." << 2
                              << QString(QChar(QChar::ParagraphSeparator));
  // Reaches the box through setPlainText; a typed Tab would move the focus instead.
  QTest::newRow("tab") << "a\tb"
                       << "Tab at position 2 has no game code." << 1 << "\t";
  QTest::newRow("beyond ASCII") << "xy\u00E9"
                                << "Character \"\u00E9\" at position 3 has no game code." << 2
                                << "\u00E9";
  // One character to the compressor but two UTF-16 units in the box, so selecting a single unit
  // would cut the pair in half and fail the comparison.
  QTest::newRow("beyond the Basic Multilingual Plane")
      << "ab\U0001F600cd"
      << "Character \"\U0001F600\" at position 3 has no game code." << 2 << "\U0001F600";
  // "&" has no code either, but the break stands before it and is the one reported: eight
  // characters, then the break at position 9.
  QTest::newRow("after a line of text") << "Hi there\n&"
                                        << "Line break at position 9 has no game code." << 8
                                        << QString(QChar(QChar::ParagraphSeparator));
}

void FrmTarvexTest::CharacterWithoutCodeIsRefused() {
  QFETCH(QString, input);
  QFETCH(QString, message);
  QFETCH(int, selectionStart);
  QFETCH(QString, selected);
  // A successful run first, so that there are codes and figures for the refusal to clear.
  Type("txtUncomp", QStringLiteral(" in the "));
  Button(*window_, "cmdCompress")->click();
  QCOMPARE(Output(), QStringLiteral("[15 01]"));

  QPlainTextEdit* inputBox = TextBox(*window_, "txtUncomp");
  inputBox->setPlainText(input);
  Button(*window_, "cmdCompress")->click();
  const std::vector<Message> expected{
      {message.toStdString(), "Tarvex", MessageIcon::kCritical, MessageButtons::kOk}};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(!dialogs_->IsWaitPointerShown());

  // No figure or code of the earlier text stays where it could pass for this one's.
  QCOMPARE(Output(), QString());
  QCOMPARE(Captions().mid(1), (QStringList{"0 bytes", "Ratio: 0%", "Space Saved:"}));
  Button(*window_, "cmdCopy")->click();
  // Copying the emptied box gives an empty string, which is different from a clipboard with no
  // text.
  QCOMPARE(dialogs_->Clipboard(), std::optional<std::string>(""));

  // The refused character is selected, and the input is as it was.
  const QTextCursor cursor = inputBox->textCursor();
  QCOMPARE(cursor.selectionStart(), selectionStart);
  QCOMPARE(cursor.selectedText(), selected);
  QVERIFY(inputBox->hasFocus());
  QCOMPARE(inputBox->toPlainText(), input);
}

void FrmTarvexTest::CodesTheGuardCatchesAreNotShown() {
  // A window whose encoder writes the code of "y" for every "x".
  window_ = std::make_unique<compressor::frmTarvex>(*dialogs_, *dictionary_, gametext::OpenByteFile,
                                                    testsupport::NoSysInfo(),
                                                    testsupport::MakeLyingEncoder);
  QVERIFY(testsupport::ShowActive(*window_));
  Type("txtUncomp", QStringLiteral("Hi"));
  Button(*window_, "cmdCompress")->click();
  // Without an "x" the codes are right, so the check lets them through and the result shows as
  // usual.
  QCOMPARE(Output(), QStringLiteral("[78][99]"));
  QVERIFY(dialogs_->Messages().empty());

  // Added to the "Hi" already there, which makes "Hi x". The wrong code belongs to the fourth
  // character, hence "from character 4 on" in the message.
  Type("txtUncomp", QStringLiteral(" x"));
  Button(*window_, "cmdCompress")->click();
  const std::vector<Message> expected{
      {"Internal error: the codes do not give back the text from character 4 on. No result is "
       "shown.",
       "Tarvex", MessageIcon::kCritical, MessageButtons::kOk}};
  QCOMPARE(dialogs_->Messages(), expected);
  QVERIFY(!dialogs_->IsWaitPointerShown());
  QCOMPARE(Output(), QString());
  QCOMPARE(Captions().mid(1), (QStringList{"0 bytes", "Ratio: 0%", "Space Saved:"}));
  // Unlike the result, the input survives the failure.
  QCOMPARE(TextBox(*window_, "txtUncomp")->toPlainText(), QStringLiteral("Hi x"));
}

void FrmTarvexTest::PasteReplacesTheWholeInput_data() {
  QTest::addColumn<std::optional<std::string>>("clipboard");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("count");
  QTest::newRow("text") << std::optional<std::string>("xyz") << "xyz"
                        << " 3 bytes";
  // The box turns carriage return and line feed into one break, and the count makes it two again:
  // 1 + 2 + 1 = 4.
  QTest::newRow("Windows line breaks") << std::optional<std::string>("a\r\nb") << "a\nb"
                                       << " 4 bytes";
  // A clipboard without text empties the box instead of leaving "abcdef" in it.
  QTest::newRow("no text, a picture perhaps") << std::optional<std::string>() << ""
                                              << " 0 bytes";
}

void FrmTarvexTest::PasteReplacesTheWholeInput() {
  QFETCH(std::optional<std::string>, clipboard);
  QFETCH(QString, input);
  QFETCH(QString, count);
  Type("txtUncomp", QStringLiteral("abcdef"));
  // Puts the cursor inside the old text, so a paste that inserted at the cursor would give a
  // different result.
  QTest::keyClick(TextBox(*window_, "txtUncomp"), Qt::Key_Left);
  dialogs_->SetClipboard(clipboard);
  Button(*window_, "cmdPaste")->click();
  QCOMPARE(TextBox(*window_, "txtUncomp")->toPlainText(), input);
  QCOMPARE(Label(*window_, "lblUnBytes")->text(), count);
}

void FrmTarvexTest::CopyTakesTheWholeOutputWithTheUsersEdits() {
  Type("txtUncomp", QStringLiteral("Hi"));
  Button(*window_, "cmdCompress")->click();
  QPlainTextEdit* output = TextBox(*window_, "txtComped");
  output->moveCursor(QTextCursor::End);
  // Typed by hand after the two codes, to show that Copy reads the box and not the last result.
  QTest::keyClicks(output, QStringLiteral("[00]"));
  // With the cursor at the start and nothing selected, Copy must still take the whole text.
  output->moveCursor(QTextCursor::Start);
  Button(*window_, "cmdCopy")->click();
  QCOMPARE(dialogs_->Clipboard(), std::optional<std::string>("[78][99][00]"));
}

void FrmTarvexTest::AccessKeysPressTheirButtons() {
  Type("txtUncomp", QStringLiteral("x"));
  QTest::keyClick(window_.get(), Qt::Key_C, Qt::AltModifier);
  // Keeps processing events until the output appears, in case the access key's press is not
  // finished when keyClick returns.
  QTRY_COMPARE(Output(), QStringLiteral("[A8]"));

  bool aboutOpened = false;
  // Set up before the key is pressed, because the modal box has to be closed from within its own
  // event loop.
  testsupport::WhenOpen<about::frmAbout>([&aboutOpened](about::frmAbout* box) {
    aboutOpened = true;
    box->reject();
  });
  QTest::keyClick(window_.get(), Qt::Key_A, Qt::AltModifier);
  QTRY_VERIFY(aboutOpened);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  // The About box took the activation; the window needs it back before Alt+Q can work.
  QVERIFY(testsupport::ShowActive(*window_));

  QTest::keyClick(window_.get(), Qt::Key_Q, Qt::AltModifier);
  QTRY_VERIFY(!window_->isVisible());
}

void FrmTarvexTest::AboutShowsTarvexsBoxModally() {
  struct Seen {
    QString caption;
    QString title;
    QString version;
    QString description;
    QString disclaimer;
    QPoint centre;
    bool modal = false;
    QWidget* parent = nullptr;
  } seen;
  // cmdAbout's click does not return until the box closes, so the values are copied out while it
  // is open and compared afterwards.
  testsupport::WhenOpen<about::frmAbout>([&seen](about::frmAbout* box) {
    seen = {box->windowTitle(),
            Label(*box, "lblTitle")->text(),
            Label(*box, "lblVersion")->text(),
            Label(*box, "lblDescription")->text(),
            Label(*box, "lblDisclaimer")->text(),
            box->geometry().center(),
            box->isModal(),
            box->parentWidget()};
    // Closes the box with Enter on its OK button, which lets the click below return.
    QTest::keyClick(Button(*box, "cmdOK"), Qt::Key_Return);
  });
  Button(*window_, "cmdAbout")->click();
  QCOMPARE(seen.caption, QStringLiteral("About Tarvex"));
  QCOMPARE(seen.title, QStringLiteral("Tarvex"));
  QCOMPARE(seen.version, QStringLiteral("Version " TARVEX_VERSION_TEXT));
  QCOMPARE(seen.description, QStringLiteral("This badly compresses text in Earthbound style."));
  QCOMPARE(seen.disclaimer, QStringLiteral("Warning: Oh, wait. Nevermind."));
  QCOMPARE(seen.centre, QGuiApplication::primaryScreen()->availableGeometry().center());
  QVERIFY(seen.modal);
  // Checks that the window passed itself as the box's parent.
  QCOMPARE(seen.parent, window_.get());
  // Closing the About box must not close the window behind it.
  QVERIFY(window_->isVisible());
}

void FrmTarvexTest::EscQuitsFromAnywhere_data() {
  QTest::addColumn<QString>("focus");
  // One row for each control in the tab order, since Esc is a shortcut of the window and must work
  // whichever of them has the focus.
  for (const char* name : {"txtUncomp", "txtComped", "cmdCompress", "cmdQuit", "cmdAbout",
                           "cmdPaste", "cmdCopy", "cmdLoad", "cmdClose"}) {
    QTest::newRow(name) << QString::fromLatin1(name);
  }
}

void FrmTarvexTest::EscQuitsFromAnywhere() {
  QFETCH(QString, focus);
  auto* control = window_->findChild<QWidget*>(focus);
  control->setFocus();
  // Makes sure the control really took the focus; otherwise the row would test some other one.
  QCOMPARE(QApplication::focusWidget(), control);
  QTest::keyClick(control, Qt::Key_Escape);
  // Checked at once, without waiting: the shortcut clicks Quit, and its slot closes the window
  // directly.
  QVERIFY(!window_->isVisible());
  // The program ends without asking, even from the text boxes.
  QVERIFY(dialogs_->Requests().empty());
}

// Supplies main() with a QApplication. The include after it is needed because a Q_OBJECT class
// declared in a .cpp file has its generated code compiled into that same file.
QTEST_MAIN(FrmTarvexTest)
#include "frm_tarvex_test.moc"

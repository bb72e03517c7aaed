// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/frm_tarvex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

#include "about/frm_about.h"
#include "compressor/encoding/checked_encoder.h"
#include "compressor/encoding/compression_figures.h"
#include "compressor/encoding/number_text.h"
#include "compressor/encoding/round_trip_check.h"
#include "compressor/window/box_character_span.h"
#include "compressor/window/get_table.h"
#include "compressor/window/program_title.h"
#include "compressor/window/tarvex_about.h"
#include "gametext/utf8.h"
#include "programicons/tarvex_icon.h"
#include "windowkit/caption_room_style.h"
#include "windowkit/controls.h"
#include "windowkit/fixed_window.h"
#include "windowkit/utf8_text.h"

namespace compressor {
namespace {

using windowkit::MakeButton;
using windowkit::MakeLabel;

// The client area: the window's outer height of 324 pixels less a title bar
// and borders, which keeps everything down to the Quit button in view.
constexpr QSize kClientSize(323, 297);
// The largest size at which "&Compress" still fits its 57-pixel button with
// the common sans-serif faces.
constexpr double kPointSize = 7.5;

// The figure labels as they read before any result.
constexpr char kNoCompressedBytes[] = "0 bytes";
constexpr char kNoRatio[] = "Ratio: 0%";
constexpr char kNoSpaceSaved[] = "Space Saved:";

// The text of a box with `lineBreak` between its lines, every other
// character kept as typed.
std::string BoxText(const QPlainTextEdit* box, QStringView lineBreak) {
  // The raw text keeps no-break spaces, which toPlainText would turn into ordinary ones. It marks
  // each line break with one paragraph separator, so "a", Enter, "b" comes out as four characters
  // when lineBreak is "\r\n".
  QString text = box->document()->toRawText();
  text.replace(QChar(QChar::ParagraphSeparator), lineBreak.toString());
  return windowkit::ToUtf8(text);
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, const QRect& place) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Tab moves to the next control instead of typing a tab character, so the tab order set in
  // CreateControls also works from inside a box.
  box->setTabChangesFocus(true);
  return box;
}

}  // namespace

// Both references are kept, not copied, so dialogs and dictionary must outlive the window. The
// control pointers stay null until CreateControls has run.
frmTarvex::frmTarvex(dialogs::Dialogs& dialogs, ActiveDictionary& dictionary,
                     gametext::ByteFileOpener openFile, about::SysInfoServices sysInfo,
                     EncoderFactory makeEncoder, QWidget* parent)
    : QWidget(parent, windowkit::FixedBorderFlags(Qt::Window)),
      dialogs_(dialogs),
      dictionary_(dictionary),
      openFile_(std::move(openFile)),
      sysInfo_(std::move(sysInfo)),
      makeEncoder_(std::move(makeEncoder)) {
  setObjectName(QStringLiteral("frmTarvex"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setWindowIcon(programicons::TarvexIcon());
  setFixedSize(kClientSize);
  windowkit::SetPointSize(*this, kPointSize);
  CreateControls();
  windowkit::CentreOnScreen(*this, kClientSize, QGuiApplication::primaryScreen());
}

void frmTarvex::CreateControls() {
  lblTexttComp =
      MakeLabel(this, "lblTexttComp", QStringLiteral("Text to compress"), {16, 16, 121, 25});
  lblUnBytes = MakeLabel(this, "lblUnBytes", QStringLiteral("0 bytes"), {152, 16, 89, 25},
                         Qt::AlignRight | Qt::AlignTop);
  cmdPaste = MakeButton(this, "cmdPaste", QStringLiteral("Paste"), {248, 16, 57, 17});
  txtUncomp = MakeTextBox(this, "txtUncomp", {16, 40, 289, 67});
  lblComped = MakeLabel(this, "lblComped", QStringLiteral("Compressed text"), {16, 120, 121, 25});
  lblCompBytes = MakeLabel(this, "lblCompBytes", QString::fromLatin1(kNoCompressedBytes),
                           {152, 120, 89, 25}, Qt::AlignRight | Qt::AlignTop);
  cmdCopy = MakeButton(this, "cmdCopy", QStringLiteral("Copy"), {248, 120, 57, 17});
  txtComped = MakeTextBox(this, "txtComped", {16, 144, 289, 65});
  lblRatio = MakeLabel(this, "lblRatio", QString::fromLatin1(kNoRatio), {16, 232, 65, 17});
  cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Clse Tbl"), {104, 224, 57, 25});
  cmdLoad = MakeButton(this, "cmdLoad", QStringLiteral("Get Table"), {176, 224, 57, 25});
  cmdCompress = MakeButton(this, "cmdCompress", QStringLiteral("&Compress"), {248, 224, 57, 25});
  cmdCompress->setDefault(true);
  lblSpace = MakeLabel(this, "lblSpace", QString::fromLatin1(kNoSpaceSaved), {16, 256, 81, 33});
  cmdAbout = MakeButton(this, "cmdAbout", QStringLiteral("&About"), {176, 264, 57, 25});
  cmdQuit = MakeButton(this, "cmdQuit", QStringLiteral("&Quit"), {248, 264, 57, 25});
  // setStyle does not take ownership, so the one style shared by the buttons is parented to the
  // window, which deletes it.
  auto* buttonStyle = new windowkit::CaptionRoomStyle;
  buttonStyle->setParent(this);
  // This reaches only buttons that exist by now; one created after the loop would get neither the
  // style nor the Enter behaviour.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setStyle(buttonStyle);
    // Enter presses the focused button, as on Windows.
    button->setAutoDefault(true);
  }

  // Each call puts its second control right after its first, so the calls must follow the chain
  // from start to end.
  QWidget::setTabOrder(txtUncomp, txtComped);
  QWidget::setTabOrder(txtComped, cmdCompress);
  QWidget::setTabOrder(cmdCompress, cmdQuit);
  QWidget::setTabOrder(cmdQuit, cmdAbout);
  QWidget::setTabOrder(cmdAbout, cmdPaste);
  QWidget::setTabOrder(cmdPaste, cmdCopy);
  QWidget::setTabOrder(cmdCopy, cmdLoad);
  QWidget::setTabOrder(cmdLoad, cmdClose);
  txtUncomp->setFocus();

  // Only the two text boxes may be watched, because eventFilter casts the watched object to
  // QPlainTextEdit without checking it.
  txtUncomp->installEventFilter(this);
  txtComped->installEventFilter(this);
  // textChanged also fires when setPlainText replaces the text, so a paste updates the count
  // without code of its own.
  connect(txtUncomp, &QPlainTextEdit::textChanged, this, &frmTarvex::txtUncomp_Change);
  connect(cmdCompress, &QPushButton::clicked, this, &frmTarvex::cmdCompress_Click);
  connect(cmdPaste, &QPushButton::clicked, this, &frmTarvex::cmdPaste_Click);
  connect(cmdCopy, &QPushButton::clicked, this, &frmTarvex::cmdCopy_Click);
  connect(cmdLoad, &QPushButton::clicked, this, &frmTarvex::cmdLoad_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmTarvex::cmdClose_Click);
  connect(cmdAbout, &QPushButton::clicked, this, &frmTarvex::cmdAbout_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmTarvex::cmdQuit_Click);

  // Esc is the window's cancel key wherever the focus is.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, cmdQuit, &QPushButton::click);
}

// Sees a key before the text box does. Both the main Enter key and the keypad's count, and Shift
// is tested as a single flag because a keypad key carries a modifier of its own.
bool frmTarvex::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers().testFlag(Qt::ShiftModifier)) {
        // A plain line break, not the Unicode line separator Qt would insert.
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
      } else {
        // click() runs cmdCompress_Click before it returns, exactly as a press of the button
        // would.
        cmdCompress->click();
      }
      // Reporting the key as handled keeps the box from adding its own line break as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Keeps inputCount_ and its label in step with the box. The text is decoded first to count
// characters rather than UTF-8 bytes: "ab", a line break and "c" show as "5 bytes".
void frmTarvex::txtUncomp_Change() {
  // A line break counts as its two characters, carriage return and line feed.
  inputCount_ = gametext::DecodeUtf8(BoxText(txtUncomp, u"\r\n")).size();
  lblUnBytes->setText(
      windowkit::FromUtf8(NumberText(static_cast<std::int64_t>(inputCount_)) + " bytes"));
}

void frmTarvex::cmdCompress_Click() {
  const std::string text = BoxText(txtUncomp, u"\r\n");
  // With no input, whatever result is already on show stays there.
  if (text.empty()) {
    return;
  }
  // Declared outside the block so that the wait pointer is gone again before any message box
  // opens.
  CheckedCompression outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    // Chosen anew at each press, so a table loaded or closed since the last one takes effect. The
    // encoder's index and the dictionary given to CompressChecked must be the same dictionary's.
    const Dictionary& dictionary = dictionary_.Active();
    const std::unique_ptr<Encoder> encoder = makeEncoder_(EncoderKind::kGreedy, dictionary.Index());
    outcome = CompressChecked(text, dictionary, *encoder);
  }
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome)) {
    ShowRefusal(*refused);
    return;
  }
  // The codes did not read back as the input, so none are shown. The old result is cleared before
  // the modal message, which would otherwise stand over figures for another text.
  if (const auto* mismatch = std::get_if<RoundTripMismatch>(&outcome)) {
    ClearResult();
    dialogs_.ShowMessage({RoundTripMessage(mismatch->position), kProgramTitle,
                          dialogs::MessageIcon::kCritical, dialogs::MessageButtons::kOk});
    return;
  }
  // Success is the one outcome left; std::get would throw if the variant gained another that is
  // not handled above.
  const Compression& compression = std::get<Compression>(outcome);
  // inputCount_ belongs to this text, since each change to the box has already updated it.
  const CompressionFigures figures =
      ComputeFigures(compression.byteCount, compression.characterCount, inputCount_);
  txtComped->setPlainText(windowkit::FromUtf8(compression.codeText));
  lblCompBytes->setText(windowkit::FromUtf8(CompressedBytesCaption(figures.byteCount)));
  lblRatio->setText(windowkit::FromUtf8(RatioCaption(figures.ratio)));
  lblSpace->setText(windowkit::FromUtf8(SpaceSavedCaption(figures.saved)));
}

void frmTarvex::ClearResult() {
  txtComped->clear();
  lblCompBytes->setText(QString::fromLatin1(kNoCompressedBytes));
  lblRatio->setText(QString::fromLatin1(kNoRatio));
  lblSpace->setText(QString::fromLatin1(kNoSpaceSaved));
}

void frmTarvex::ShowRefusal(const gametext::UnencodableCharacter& refused) {
  // Nothing of an earlier text stays to be copied, or read as this text's.
  ClearResult();
  // The two sides count differently: with "a", a line break and "b", the compressor has "b" at
  // position 4, while in the box it starts at unit 2. The span holds plain numbers, so the
  // temporary raw text may go.
  const BoxCharacterSpan span =
      CharacterSpanInBox(txtUncomp->document()->toRawText(), refused.position);
  QTextCursor cursor = txtUncomp->textCursor();
  // The first call sets both ends of the selection, and the second moves one end while the anchor
  // stays.
  cursor.setPosition(static_cast<int>(span.start));
  cursor.setPosition(static_cast<int>(span.start + span.length), QTextCursor::KeepAnchor);
  // textCursor() returned a copy, so the selection shows only once it is set back. This comes
  // before the modal message so that the character is already marked while the user reads it.
  txtUncomp->setTextCursor(cursor);
  txtUncomp->setFocus();

  dialogs_.ShowMessage({gametext::UnencodableMessage(refused), kProgramTitle,
                        dialogs::MessageIcon::kCritical, dialogs::MessageButtons::kOk});
}

void frmTarvex::cmdPaste_Click() {
  try {
    const std::optional<std::string> text = dialogs_.ClipboardText();
    // Replaces the whole input; a clipboard without text empties the box.
    txtUncomp->setPlainText(text ? windowkit::FromUtf8(*text) : QString());
  } catch (const std::exception&) {
    // Paste leaves the box as it was when the clipboard cannot be read.
  }
}

void frmTarvex::cmdCopy_Click() {
  // Lines are joined with "\n" alone here, unlike the "\r\n" that the input is compressed and
  // counted with.
  dialogs_.SetClipboardText(BoxText(txtComped, u"\n"));
}

void frmTarvex::cmdLoad_Click() {
  GetTable(dialogs_, dictionary_, openFile_);
}

void frmTarvex::cmdClose_Click() {
  // Only the flag changes: a result on show stays, and the next Compress uses the built-in
  // dictionary.
  dictionary_.SetUseLoadedTable(false);
}

void frmTarvex::cmdAbout_Click() {
  about::ShowAbout(TarvexAboutInfo(), dialogs_, sysInfo_, this);
}

void frmTarvex::cmdQuit_Click() {
  close();
  // Ends the event loop outright, without relying on this being the last open window.
  QCoreApplication::quit();
}

}  // namespace compressor

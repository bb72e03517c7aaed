#include "compressor/window/frm_tarvex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <exception>
#include <utility>
#include <variant>

#include "about/frm_about.h"
#include "compressor/compress_text.h"
#include "compressor/compression_figures.h"
#include "compressor/number_text.h"
#include "compressor/window/get_table.h"
#include "compressor/window/tarvex_about.h"
#include "compressor/window/tarvex_icon.h"
#include "gametext/utf8.h"

namespace compressor {
namespace {

// The client area: the window's outer height of 324 pixels less a title bar
// and borders, which keeps everything down to the Quit button in view.
constexpr QSize kClientSize(323, 297);
// The largest size at which "&Compress" still fits its 57-pixel button with
// the common sans-serif faces.
constexpr double kPointSize = 7.5;

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text of a box with `lineBreak` between its lines, every other
// character kept as typed.
std::string BoxText(const QPlainTextEdit* box, QStringView lineBreak) {
  QString text = box->document()->toRawText();
  text.replace(QChar(QChar::ParagraphSeparator), lineBreak.toString());
  return text.toStdString();
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, const QRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(true);
  label->setText(QString::fromLatin1(caption));
  label->setGeometry(place);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const QRect& place) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  // Enter presses the focused button, as on Windows.
  button->setAutoDefault(true);
  return button;
}

QPlainTextEdit* MakeTextBox(QWidget* parent, const char* name, const QRect& place) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box->setTabChangesFocus(true);
  return box;
}

}  // namespace

frmTarvex::frmTarvex(dialogs::Dialogs& dialogs, ActiveDictionary& dictionary,
                     gametext::ByteFileOpener openFile, about::SysInfoServices sysInfo,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      dictionary_(dictionary),
      openFile_(std::move(openFile)),
      sysInfo_(std::move(sysInfo)) {
  setObjectName(QStringLiteral("frmTarvex"));
  setWindowTitle(QStringLiteral("Tarvex"));
  setWindowIcon(TarvexIcon());
  setFixedSize(kClientSize);
  QFont captions = font();
  captions.setPointSizeF(kPointSize);
  setFont(captions);
  CreateControls();
  PlaceOnScreen();
}

void frmTarvex::CreateControls() {
  lblTexttComp = MakeLabel(this, "lblTexttComp", "Text to compress", {16, 16, 121, 25});
  lblUnBytes = MakeLabel(this, "lblUnBytes", "0 bytes", {152, 16, 89, 25}, Qt::AlignRight);
  cmdPaste = MakeButton(this, "cmdPaste", "Paste", {248, 16, 57, 17});
  txtUncomp = MakeTextBox(this, "txtUncomp", {16, 40, 289, 67});
  lblComped = MakeLabel(this, "lblComped", "Compressed text", {16, 120, 121, 25});
  lblCompBytes = MakeLabel(this, "lblCompBytes", "0 bytes", {152, 120, 89, 25}, Qt::AlignRight);
  cmdCopy = MakeButton(this, "cmdCopy", "Copy", {248, 120, 57, 17});
  txtComped = MakeTextBox(this, "txtComped", {16, 144, 289, 65});
  lblRatio = MakeLabel(this, "lblRatio", "Ratio: 0%", {16, 232, 65, 17});
  cmdClose = MakeButton(this, "cmdClose", "Clse Tbl", {104, 224, 57, 25});
  cmdLoad = MakeButton(this, "cmdLoad", "Get Table", {176, 224, 57, 25});
  cmdCompress = MakeButton(this, "cmdCompress", "&Compress", {248, 224, 57, 25});
  cmdCompress->setDefault(true);
  lblSpace = MakeLabel(this, "lblSpace", "Space Saved:", {16, 256, 81, 33});
  cmdAbout = MakeButton(this, "cmdAbout", "&About", {176, 264, 57, 25});
  cmdQuit = MakeButton(this, "cmdQuit", "&Quit", {248, 264, 57, 25});

  QWidget::setTabOrder(txtUncomp, txtComped);
  QWidget::setTabOrder(txtComped, cmdCompress);
  QWidget::setTabOrder(cmdCompress, cmdQuit);
  QWidget::setTabOrder(cmdQuit, cmdAbout);
  QWidget::setTabOrder(cmdAbout, cmdPaste);
  QWidget::setTabOrder(cmdPaste, cmdCopy);
  QWidget::setTabOrder(cmdCopy, cmdLoad);
  QWidget::setTabOrder(cmdLoad, cmdClose);
  txtUncomp->setFocus();

  txtUncomp->installEventFilter(this);
  txtComped->installEventFilter(this);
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

void frmTarvex::PlaceOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  QRect place(QPoint(), kClientSize);
  place.moveCenter(screen->availableGeometry().center());
  setGeometry(place);
}

bool frmTarvex::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers().testFlag(Qt::ShiftModifier)) {
        // A plain line break, not the Unicode line separator Qt would insert.
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
      } else {
        cmdCompress->click();
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmTarvex::txtUncomp_Change() {
  // A line break counts as its two characters, carriage return and line feed.
  inputCount_ = gametext::DecodeUtf8(BoxText(txtUncomp, u"\r\n")).size();
  lblUnBytes->setText(FromUtf8(NumberText(static_cast<std::int64_t>(inputCount_)) + " bytes"));
}

void frmTarvex::cmdCompress_Click() {
  const std::string text = BoxText(txtUncomp, u"\r\n");
  if (text.empty()) {
    return;
  }
  CompressionOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = CompressText(text, dictionary_.Index());
  }
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome)) {
    dialogs_.ShowMessage({gametext::UnencodableMessage(*refused), "Tarvex",
                          dialogs::MessageIcon::kCritical, dialogs::MessageButtons::kOk});
    return;
  }
  const Compression& compression = std::get<Compression>(outcome);
  const CompressionFigures figures =
      ComputeFigures(compression.byteCount, compression.characterCount, inputCount_);
  txtComped->setPlainText(FromUtf8(compression.codeText));
  lblCompBytes->setText(FromUtf8(CompressedBytesCaption(figures.byteCount)));
  lblRatio->setText(FromUtf8(RatioCaption(figures.ratio)));
  lblSpace->setText(FromUtf8(SpaceSavedCaption(figures.saved)));
}

void frmTarvex::cmdPaste_Click() {
  try {
    const std::optional<std::string> text = dialogs_.ClipboardText();
    txtUncomp->setPlainText(text ? FromUtf8(*text) : QString());
  } catch (const std::exception&) {
    // Paste leaves the box as it was when the clipboard cannot be read.
  }
}

void frmTarvex::cmdCopy_Click() {
  dialogs_.SetClipboardText(BoxText(txtComped, u"\n"));
}

void frmTarvex::cmdLoad_Click() {
  GetTable(dialogs_, dictionary_, openFile_);
}

void frmTarvex::cmdClose_Click() {
  dictionary_.SetUseLoadedTable(false);
}

void frmTarvex::cmdAbout_Click() {
  about::ShowAbout(TarvexAboutInfo(), dialogs_, sysInfo_, this);
}

void frmTarvex::cmdQuit_Click() {
  close();
  QCoreApplication::quit();
}

}  // namespace compressor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/window/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "about/frm_about.h"
#include "gametext/file_error.h"
#include "programicons/vesplin_icon.h"
#include "tableeditor/entry_search.h"
#include "tableeditor/entry_write_back.h"
#include "tableeditor/list_sections.h"
#include "tableeditor/window/caption_frame.h"
#include "tableeditor/window/program_title.h"
#include "tableeditor/window/small_indicator_style.h"
#include "tableeditor/window/vesplin_about.h"
#include "windowkit/controls.h"
#include "windowkit/fixed_window.h"
#include "windowkit/utf8_text.h"

namespace tableeditor {
namespace {

constexpr int kClientWidth = 268;
constexpr int kClientHeight = 209;
// Captions must fit buttons 57 pixels wide and option buttons 13 high.
constexpr int kFontPixelSize = 11;

constexpr char kSearchPrompt[] =
    "Enter string to search for in compression table.\r\rDoes exact search only.";

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top) {
  return windowkit::MakeButton(parent, name, QString::fromLatin1(caption), {left, top, 57, 25});
}

// Radio buttons under one parent exclude each other in Qt, so giving all three the frame as parent
// is what keeps a single section chosen. The position counts from the frame's corner, not the
// window's.
QRadioButton* MakeOption(QWidget* frame, const char* name, const char* caption, int top,
                         int width) {
  auto* option = new QRadioButton(QString::fromLatin1(caption), frame);
  option->setObjectName(QString::fromLatin1(name));
  option->setGeometry(8, top, width, 13);
  return option;
}

}  // namespace

Form1::Form1(dialogs::Dialogs& dialogs, gametext::ByteFileOpener openFile,
             about::SysInfoServices sysInfo, QWidget* parent)
    : QWidget(parent, windowkit::FixedBorderFlags(Qt::Window)),
      dialogs_(dialogs),
      openFile_(std::move(openFile)),
      sysInfo_(std::move(sysInfo)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setWindowIcon(programicons::VesplinIcon());
  QFont windowFont = font();
  windowFont.setPixelSize(kFontPixelSize);
  setFont(windowFont);
  setFixedSize(kClientWidth, kClientHeight);
  // The controls come first, as SetEditLimit works on txtEdit.
  CreateControls();
  SetEditLimit(0);
}

// An exception leaving a destructor ends the program, so a failing close is swallowed here.
Form1::~Form1() {
  try {
    CloseImage();
  } catch (const gametext::FileError&) {
    // The close event closes the image of every window that was shown and
    // reports a failure; only a window never closed gets here.
  }
}

void Form1::CreateControls() {
  List = new QListWidget(this);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(8, 8, 105, 186);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->setUniformItemSizes(true);

  txtEdit = new QLineEdit(this);
  txtEdit->setObjectName(QStringLiteral("txtEdit"));
  txtEdit->setGeometry(128, 8, 129, 19);

  which = windowkit::MakeLabel(this, "which", QString(), {200, 32, 57, 17},
                               Qt::AlignRight | Qt::AlignVCenter);

  cmdOpen = MakeButton(this, "cmdOpen", "Open", 128, 56);
  cmdAbout = MakeButton(this, "cmdAbout", "About", 200, 56);
  cmdSave = MakeButton(this, "cmdSave", "Save", 128, 96);
  cmdSearch = MakeButton(this, "cmdSearch", "Search", 200, 96);
  cmdClose = MakeButton(this, "cmdClose", "Close", 128, 136);

  frmOpt = new CaptionFrame(QStringLiteral("Section"), this);
  frmOpt->setObjectName(QStringLiteral("frmOpt"));
  frmOpt->setGeometry(200, 136, 57, 65);
  opt15 = MakeOption(frmOpt, "opt15", "15", 16, 33);
  opt16 = MakeOption(frmOpt, "opt16", "16", 32, 33);
  opt17 = MakeOption(frmOpt, "opt17", "17", 48, 41);
  opt15->setChecked(true);
  // setStyle does not take ownership, so the one style the three options share is given to the
  // window, which deletes it.
  auto* optionStyle = new SmallIndicatorStyle;
  optionStyle->setParent(this);
  for (QRadioButton* option : {opt15, opt16, opt17}) {
    option->setStyle(optionStyle);
  }

  cmdQuit = MakeButton(this, "cmdQuit", "Quit", 128, 176);

  connect(cmdOpen, &QPushButton::clicked, this, &Form1::cmdOpen_Click);
  connect(cmdAbout, &QPushButton::clicked, this, &Form1::cmdAbout_Click);
  connect(cmdSave, &QPushButton::clicked, this, &Form1::cmdSave_Click);
  connect(cmdSearch, &QPushButton::clicked, this, &Form1::cmdSearch_Click);
  connect(cmdClose, &QPushButton::clicked, this, &Form1::cmdClose_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &Form1::cmdQuit_Click);
  connect(opt15, &QRadioButton::clicked, this, &Form1::opt15_Click);
  connect(opt16, &QRadioButton::clicked, this, &Form1::opt16_Click);
  connect(opt17, &QRadioButton::clicked, this, &Form1::opt17_Click);
  // Keyboard selection shows the entry too, as a click does.
  connect(List, &QListWidget::itemSelectionChanged, this, &Form1::List_Click);
}

void Form1::DoComp() {
  // Emptied before reading, so after a failure no entry of an earlier image is left in the table.
  // A missing image is reported the way a failing file is, by throwing, so callers need no check
  // of their own.
  compressionTable_.fill(std::string());
  if (image_ == nullptr) {
    gametext::ThrowSystemError(EBADF);
  }
  gametext::ReadCompressionTable(*image_, compressionTable_);
}

// An unknown list number leaves the list empty. Rows count from 0 within the section, so with a
// firstIndex of 256 row 5 shows entry 261. Refilling drops the selection, which is why a caller
// that wants a row chosen selects it afterwards.
void Form1::LoadList(int WhichList) {
  List->clear();
  const std::optional<ListRange> range = RangeOfList(WhichList);
  if (!range) {
    return;
  }
  QStringList rows;
  rows.reserve(range->rowCount);
  for (int row = 0; row < range->rowCount; ++row) {
    rows.append(
        windowkit::FromUtf8(compressionTable_[range->firstIndex + static_cast<std::size_t>(row)]));
  }
  List->addItems(rows);
}

void Form1::cmdOpen_Click() {
  const std::optional<std::filesystem::path> file =
      dialogs_.AskOpenFile({"Open Earthbound ROM", "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc"});
  if (!file) {
    return;
  }
  try {
    // The old image is closed before the new one is opened, so if the open fails no image is left
    // open, while the list keeps its rows. image_ has to be set before DoComp, which reads through
    // it, and stays set when that read fails.
    CloseImage();
    // A read-only open first, so that a missing name fails and is never made.
    openFile_(*file, gametext::OpenMode::kRead)->Close();
    image_ = openFile_(*file, gametext::OpenMode::kReadWrite);
    imagePath_ = *file;
    DoComp();
    LoadList(SelectedWhichList());
  } catch (const gametext::FileError& error) {
    ShowFailure(error.Description(), dialogs::MessageIcon::kNone);
  }
}

void Form1::opt15_Click() {
  ChooseSection(1);
}

void Form1::opt16_Click() {
  ChooseSection(2);
}

void Form1::opt17_Click() {
  ChooseSection(3);
}

// Expects the section's button to be checked already: List_Click and cmdSave_Click work out an
// entry's index from the checked button and the row, not from what was loaded here.
void Form1::ChooseSection(int WhichList) {
  ClearEditBox();
  LoadList(WhichList);
}

void Form1::List_Click() {
  const int row = SelectedRow();
  if (row < 0) {
    return;
  }
  // The row's own text, not the table: after a failed read the list may still
  // show another image, and the save then refuses what does not fit.
  const QString text = List->item(row)->text();
  // The limit goes first because a QLineEdit cuts text set into it to its maximum length: coming
  // from a row of 3 characters, a text of 8 would be cut to 3.
  SetEditLimit(static_cast<std::size_t>(text.size()));
  txtEdit->setText(text);
  which->setText(windowkit::FromUtf8(CodeLabelText(IndexOfRow(SelectedWhichList(), row))));
}

void Form1::cmdSearch_Click() {
  const std::string answer = dialogs_.AskText(kSearchPrompt, "Search");
  if (answer.empty()) {
    return;
  }
  const std::optional<std::size_t> found = FindEntry(compressionTable_, answer);
  if (!found) {
    dialogs_.ShowMessage({"Entry not found", "Search", dialogs::MessageIcon::kInformation,
                          dialogs::MessageButtons::kOk});
    return;
  }
  const ListPlace place = PlaceOfIndex(*found);
  if (place.WhichList != SelectedWhichList()) {
    QRadioButton* const options[] = {opt15, opt16, opt17};
    // setChecked does not emit clicked, so the section's slot does not run and ChooseSection is
    // called by hand. Section numbers start at 1, hence the minus 1.
    options[place.WhichList - 1]->setChecked(true);
    ChooseSection(place.WhichList);
  }
  // Filled again even when the section has not changed: that clears the selection, so choosing the
  // row is a change and List_Click runs also when the entry found was the selected one already.
  LoadList(place.WhichList);
  List->setCurrentRow(place.row);
  List->scrollToItem(List->item(place.row));
}

void Form1::cmdSave_Click() {
  const int row = SelectedRow();
  // Stays empty without a selected row. That and a missing image are left to SaveEntry, which
  // turns both into refusals.
  std::optional<std::size_t> index;
  if (row >= 0) {
    index = IndexOfRow(SelectedWhichList(), row);
  }
  try {
    const EntryWriteOutcome outcome =
        SaveEntry(image_.get(), imagePath_, index, windowkit::ToUtf8(txtEdit->text()), editLimit_);
    if (const auto* refusal = std::get_if<SaveRefusal>(&outcome)) {
      // A refusal wrote nothing: it shows as a failure, never as a notice.
      ShowFailure(dialogs::MessageLines(RefusalSentences(*refusal)),
                  dialogs::MessageIcon::kCritical);
      return;
    }
    // The entry is in the file the window holds open, which the list goes on
    // showing; the user is told it is not the file under that name now.
    if (const auto* replaced = std::get_if<ImageReplacedWhileWriting>(&outcome)) {
      ShowFailure(dialogs::MessageLines(ReplacedWhileWritingSentences(*replaced)),
                  dialogs::MessageIcon::kCritical);
    }
  } catch (const gametext::FileError& error) {
    ShowFailure(error.Description(), dialogs::MessageIcon::kCritical);
    return;
  }
  // A try of its own, since the entry is written by now and the message must not read like a
  // failed save. A replaced image comes through here too, as its entry was written into the open
  // file.
  try {
    DoComp();
  } catch (const gametext::FileError& error) {
    // The list shows the table as the failed reading left it, not the rows of
    // before the save.
    LoadList(SelectedWhichList());
    ShowFailure("The entry was saved, but reading the compression table again failed:\r" +
                    error.Description(),
                dialogs::MessageIcon::kCritical);
    return;
  }
  LoadList(SelectedWhichList());
}

void Form1::cmdClose_Click() {
  std::optional<gametext::FileError> failure;
  try {
    CloseImage();
  } catch (const gametext::FileError& error) {
    // Kept until the list and the edit box are empty, so the message appears over a window that no
    // longer shows the image.
    failure = error;
  }
  List->clear();
  ClearEditBox();
  if (failure) {
    ShowFailure(failure->Description(), dialogs::MessageIcon::kCritical);
  }
}

void Form1::cmdAbout_Click() {
  about::ShowAbout(VesplinAboutInfo(), dialogs_, sysInfo_, this);
}

void Form1::cmdQuit_Click() {
  // The image is closed here first; the close event raised by close() then finds none, so a
  // failure is reported once.
  CloseImageReportingFailure();
  close();
  QCoreApplication::quit();
}

void Form1::closeEvent(QCloseEvent* event) {
  CloseImageReportingFailure();
  event->accept();
}

int Form1::SelectedWhichList() const {
  if (opt16->isChecked()) {
    return 2;
  }
  if (opt17->isChecked()) {
    return 3;
  }
  return 1;
}

int Form1::SelectedRow() const {
  // The selection and not the current row, which Qt tracks apart from it: a list can have a
  // current row with nothing selected.
  const QList<QListWidgetItem*> selected = List->selectedItems();
  return selected.isEmpty() ? -1 : List->row(selected.front());
}

// A limit of 0 has two readings: editLimit_ keeps the 0, which a save passes on, while the box
// takes any length. Larger limits are capped at the largest int before the cast, as a size_t can
// exceed it.
void Form1::SetEditLimit(std::size_t limit) {
  editLimit_ = limit;
  // Qt's limit of 0 would refuse every character, so "no limit" is the largest.
  constexpr auto kNoLimit = static_cast<std::size_t>(std::numeric_limits<int>::max());
  txtEdit->setMaxLength(static_cast<int>(limit == 0 ? kNoLimit : std::min(limit, kNoLimit)));
}

void Form1::ClearEditBox() {
  txtEdit->clear();
  SetEditLimit(0);
}

void Form1::CloseImage() {
  // Moved out first, so image_ is empty even when Close throws, and a second call does nothing.
  // The local then destroys the file object on either way out.
  const std::unique_ptr<gametext::ByteFile> closing = std::move(image_);
  if (closing != nullptr) {
    closing->Close();
  }
}

void Form1::CloseImageReportingFailure() {
  try {
    CloseImage();
  } catch (const gametext::FileError& error) {
    ShowFailure(error.Description(), dialogs::MessageIcon::kCritical);
  }
}

void Form1::ShowFailure(const std::string& text, dialogs::MessageIcon icon) {
  dialogs_.ShowMessage({text, kProgramTitle, icon, dialogs::MessageButtons::kOk});
}

}  // namespace tableeditor

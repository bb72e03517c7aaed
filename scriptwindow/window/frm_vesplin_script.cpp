// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/frm_vesplin_script.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSizePolicy>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <system_error>
#include <utility>
#include <variant>

#include "about/frm_about.h"
#include "commandline/json_string.h"
#include "commandline/reporter.h"
#include "compressor/cli/fit_progress_words.h"
#include "compressor/cli/rom_refusal_words.h"
#include "compressor/dictionary/dictionary.h"
#include "gametext/code_notation.h"
#include "scriptwindow/apply_proposal.h"
#include "scriptwindow/apply_words.h"
#include "scriptwindow/command_line_files.h"
#include "scriptwindow/compressed_script.h"
#include "scriptwindow/proposal_text.h"
#include "scriptwindow/script_fit.h"
#include "scriptwindow/text_file_save.h"
#include "scriptwindow/window/entry_usage_model.h"
#include "scriptwindow/window/program_title.h"
#include "scriptwindow/window/savings_chart.h"
#include "scriptwindow/window/vesplin_script_about.h"
#include "systemtext/utf8_path.h"
#include "windowkit/utf8_text.h"

namespace scriptwindow {
namespace {

using dialogs::Answer;
using dialogs::MessageButtons;
using dialogs::MessageIcon;
using windowkit::FromUtf8;

constexpr char kImageFilter[] = "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc";
// Scripts come under many names; a text file is only the first guess.
constexpr char kTextFilter[] = "Text files (*.txt)|*.txt|All files (*)|*";
constexpr char kTableFilter[] = "Table files (*.tbl)|*.tbl";

std::string EncodingWords(compressor::EncoderKind encoding) {
  return encoding == compressor::EncoderKind::kShortest ? "fewest bytes" : "greedy";
}

QString QuotedText(const std::string& text) {
  return FromUtf8(commandline::JsonString(text));
}

std::vector<std::int64_t> Savings(const std::vector<tarvexcli::EntryUsageRow>& rows) {
  std::vector<std::int64_t> savings;
  savings.reserve(rows.size());
  for (const tarvexcli::EntryUsageRow& row : rows) {
    savings.push_back(row.saved);
  }
  return savings;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setAutoDefault(false);
  return button;
}

QLabel* MakePlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  // Texts in it come from files: a script or a title may hold markup.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

std::filesystem::path LocalPath(const QUrl& url) {
#ifdef _WIN32
  return std::filesystem::path(url.toLocalFile().toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(url.toLocalFile()).toStdString());
#endif
}

}  // namespace

frmVesplinScript::frmVesplinScript(dialogs::Dialogs& dialogs, gametext::ByteFileOpener openFile,
                                   about::SysInfoServices sysInfo, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      openFile_(std::move(openFile)),
      sysInfo_(std::move(sysInfo)) {
  CreateControls();
  ShowUsage();
  EnableCommands();
}

frmVesplinScript::~frmVesplinScript() = default;

void frmVesplinScript::CreateControls() {
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setAcceptDrops(true);
  resize(1100, 760);

  cmdOpenImage = MakeButton(QStringLiteral("Open &image..."), this);
  cmdOpenScripts = MakeButton(QStringLiteral("Open &scripts..."), this);
  chkCodes = new QCheckBox(QStringLiteral("Control c&odes"), this);
  chkCodes->setChecked(true);
  chkCodes->setToolTip(QStringLiteral("Read [..] groups in the script as control codes"));
  auto* lblEncoding = new QLabel(QStringLiteral("&Encoding:"), this);
  cboEncoding = new QComboBox(this);
  cboEncoding->addItem(QStringLiteral("fewest bytes"));
  cboEncoding->addItem(QStringLiteral("greedy"));
  lblEncoding->setBuddy(cboEncoding);
  cmdAbout = MakeButton(QStringLiteral("Abo&ut"), this);
  lblFiles = MakePlainLabel(this);
  lblFiles->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(cmdOpenImage);
  top->addWidget(cmdOpenScripts);
  top->addSpacing(12);
  top->addWidget(chkCodes);
  top->addSpacing(12);
  top->addWidget(lblEncoding);
  top->addWidget(cboEncoding);
  top->addStretch(1);
  top->addWidget(cmdAbout);

  // What each entry earns.
  auto* usagePanel = new QWidget(this);
  lblFigures = MakePlainLabel(usagePanel);
  lblFigures->setWordWrap(true);
  auto* lblFilter = new QLabel(QStringLiteral("Fil&ter:"), usagePanel);
  txtFilter = new QLineEdit(usagePanel);
  txtFilter->setPlaceholderText(QStringLiteral("code or text"));
  txtFilter->setClearButtonEnabled(true);
  lblFilter->setBuddy(txtFilter);
  usageModel_ = new EntryUsageModel(this);
  usageFilter_ = new EntryUsageFilter(this);
  usageFilter_->setSourceModel(usageModel_);
  grdUsage = new QTableView(usagePanel);
  grdUsage->setModel(usageFilter_);
  grdUsage->setSortingEnabled(true);
  grdUsage->sortByColumn(EntryUsageModel::kCode, Qt::AscendingOrder);
  grdUsage->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdUsage->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdUsage->verticalHeader()->hide();
  grdUsage->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  grdUsage->horizontalHeader()->setSectionResizeMode(EntryUsageModel::kText, QHeaderView::Stretch);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(lblFilter);
  filterRow->addWidget(txtFilter, 1);
  auto* usageLayout = new QVBoxLayout(usagePanel);
  usageLayout->setContentsMargins(0, 0, 0, 0);
  usageLayout->addWidget(lblFigures);
  usageLayout->addLayout(filterRow);
  usageLayout->addWidget(grdUsage, 1);

  // The fit and its proposal.
  auto* fitPanel = new QWidget(this);
  cmdFit = MakeButton(QStringLiteral("&Fit"), fitPanel);
  cmdFitAgain = MakeButton(QStringLiteral("Fit &again"), fitPanel);
  cmdCancel = MakeButton(QStringLiteral("&Cancel"), fitPanel);
  barFit = new QProgressBar(fitPanel);
  barFit->setRange(0, 1);
  barFit->setValue(0);
  barFit->setTextVisible(false);
  barFit->setMaximumWidth(140);
  lblProgress = MakePlainLabel(fitPanel);
  // The progress words change while the fit runs; they must not push the
  // panes apart, so they take the room the row has and no more.
  lblProgress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* fitRow = new QHBoxLayout;
  fitRow->addWidget(cmdFit);
  fitRow->addWidget(cmdFitAgain);
  fitRow->addWidget(cmdCancel);
  fitRow->addWidget(barFit);
  fitRow->addWidget(lblProgress, 1);
  lblSummary = MakePlainLabel(fitPanel);
  lblSummary->setWordWrap(true);
  grdProposal = new QTableWidget(0, 5, fitPanel);
  grdProposal->setHorizontalHeaderLabels({QStringLiteral("Keep"), QStringLiteral("Code"),
                                          QStringLiteral("Old text"), QStringLiteral("New text"),
                                          QStringLiteral("Bytes saved")});
  grdProposal->verticalHeader()->hide();
  grdProposal->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  grdProposal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdProposal->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdProposal->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grdProposal->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  chkSaveCopy = new QCheckBox(QStringLiteral("Save a cop&y of the image first"), fitPanel);
  chkSaveCopy->setChecked(true);
  cmdApply = MakeButton(QStringLiteral("A&pply to image..."), fitPanel);
  auto* applyRow = new QHBoxLayout;
  applyRow->addWidget(chkSaveCopy);
  applyRow->addStretch(1);
  applyRow->addWidget(cmdApply);
  auto* fitLayout = new QVBoxLayout(fitPanel);
  fitLayout->setContentsMargins(0, 0, 0, 0);
  fitLayout->addLayout(fitRow);
  fitLayout->addWidget(lblSummary);
  fitLayout->addWidget(grdProposal, 1);
  fitLayout->addLayout(applyRow);

  auto* panels = new QSplitter(Qt::Horizontal, this);
  panels->addWidget(usagePanel);
  panels->addWidget(fitPanel);
  panels->setStretchFactor(0, 1);
  panels->setStretchFactor(1, 1);
  panels->setChildrenCollapsible(false);

  chart_ = new SavingsChart(this);
  auto* lblRefused = new QLabel(QStringLiteral("&Refused lines:"), this);
  txtRefused = new QPlainTextEdit(this);
  txtRefused->setReadOnly(true);
  txtRefused->setLineWrapMode(QPlainTextEdit::NoWrap);
  lblRefused->setBuddy(txtRefused);
  // The tables get the height; the chart and the refused lines stay small.
  chart_->setMaximumHeight(170);
  txtRefused->setMaximumHeight(150);
  auto* refusedLayout = new QVBoxLayout;
  refusedLayout->addWidget(lblRefused);
  refusedLayout->addWidget(txtRefused, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(chart_, 3);
  bottom->addLayout(refusedLayout, 2);

  cmdSaveScripts = MakeButton(QStringLiteral("Save co&mpressed scripts..."), this);
  cmdSaveList = MakeButton(QStringLiteral("Save proposal as &list..."), this);
  cmdSaveTable = MakeButton(QStringLiteral("Save proposal as ta&ble..."), this);
  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(cmdSaveScripts);
  saveRow->addWidget(cmdSaveList);
  saveRow->addWidget(cmdSaveTable);
  saveRow->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lblFiles);
  layout->addWidget(panels, 1);
  layout->addLayout(bottom);
  layout->addLayout(saveRow);

  // The names the tests find the controls by.
  const std::pair<QWidget*, const char*> names[] = {
      {cmdOpenImage, "cmdOpenImage"},
      {cmdOpenScripts, "cmdOpenScripts"},
      {chkCodes, "chkCodes"},
      {cboEncoding, "cboEncoding"},
      {cmdAbout, "cmdAbout"},
      {lblFiles, "lblFiles"},
      {lblFigures, "lblFigures"},
      {txtFilter, "txtFilter"},
      {grdUsage, "grdUsage"},
      {txtRefused, "txtRefused"},
      {cmdFit, "cmdFit"},
      {cmdFitAgain, "cmdFitAgain"},
      {cmdCancel, "cmdCancel"},
      {barFit, "barFit"},
      {lblProgress, "lblProgress"},
      {lblSummary, "lblSummary"},
      {grdProposal, "grdProposal"},
      {chkSaveCopy, "chkSaveCopy"},
      {cmdApply, "cmdApply"},
      {cmdSaveScripts, "cmdSaveScripts"},
      {cmdSaveList, "cmdSaveList"},
      {cmdSaveTable, "cmdSaveTable"},
      {chart_, "chart"},
  };
  for (const auto& [widget, name] : names) {
    widget->setObjectName(QString::fromLatin1(name));
  }

  fitTimer_ = new QTimer(this);
  fitTimer_->setInterval(100);

  connect(cmdOpenImage, &QPushButton::clicked, this, &frmVesplinScript::cmdOpenImage_Click);
  connect(cmdOpenScripts, &QPushButton::clicked, this, &frmVesplinScript::cmdOpenScripts_Click);
  connect(chkCodes, &QCheckBox::toggled, this, &frmVesplinScript::Settings_Change);
  connect(cboEncoding, &QComboBox::currentIndexChanged, this, &frmVesplinScript::Settings_Change);
  connect(txtFilter, &QLineEdit::textChanged, usageFilter_, &EntryUsageFilter::SetWanted);
  connect(cmdFit, &QPushButton::clicked, this, &frmVesplinScript::cmdFit_Click);
  connect(cmdFitAgain, &QPushButton::clicked, this, &frmVesplinScript::cmdFitAgain_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmVesplinScript::cmdCancel_Click);
  connect(fitTimer_, &QTimer::timeout, this, &frmVesplinScript::FitTimer_Tick);
  connect(cmdApply, &QPushButton::clicked, this, &frmVesplinScript::cmdApply_Click);
  connect(cmdSaveScripts, &QPushButton::clicked, this, &frmVesplinScript::cmdSaveScripts_Click);
  connect(cmdSaveList, &QPushButton::clicked, this, &frmVesplinScript::cmdSaveList_Click);
  connect(cmdSaveTable, &QPushButton::clicked, this, &frmVesplinScript::cmdSaveTable_Click);
  connect(cmdAbout, &QPushButton::clicked, this, &frmVesplinScript::cmdAbout_Click);
  connect(grdProposal, &QTableWidget::itemChanged, this, &frmVesplinScript::KeepBoxes_Change);
}

compressor::EncoderKind frmVesplinScript::Encoding() const {
  return cboEncoding->currentIndex() == 0 ? compressor::EncoderKind::kShortest
                                          : compressor::EncoderKind::kGreedy;
}

bool frmVesplinScript::ReadsGroups() const {
  return chkCodes->isChecked();
}

void frmVesplinScript::Say(const std::string& text, MessageIcon icon) {
  dialogs_.ShowMessage({text, kProgramTitle, icon, MessageButtons::kOk});
}

// ---- Opening -------------------------------------------------------------

void frmVesplinScript::cmdOpenImage_Click() {
  const auto chosen = dialogs_.AskOpenFile({"Open ROM Image", kImageFilter});
  if (chosen && OpenImage(*chosen)) {
    ShowUsage();
  }
}

void frmVesplinScript::cmdOpenScripts_Click() {
  const auto chosen = dialogs_.AskOpenFiles({"Open Scripts", kTextFilter});
  if (!chosen.empty() && OpenScripts(chosen)) {
    ShowUsage();
  }
}

void frmVesplinScript::OpenGivenFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<GivenFile> given;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file whose size cannot be told is taken for a script, whose read
    // then says what is wrong with it.
    given.push_back({file, error ? 0 : static_cast<std::uint64_t>(size)});
  }
  const auto opened = CommandLineFiles(given);
  if (const auto* two = std::get_if<TwoImagesGiven>(&opened)) {
    Say(commandline::FileNameWords(two->first) + " and " + commandline::FileNameWords(two->second) +
            " both have the size of a ROM image; open one image at a time.",
        MessageIcon::kCritical);
    return;
  }
  const OpenedFiles& openedFiles = std::get<OpenedFiles>(opened);
  bool changed = false;
  if (openedFiles.image) {
    changed = OpenImage(*openedFiles.image);
  }
  if (!openedFiles.scripts.empty()) {
    changed = OpenScripts(openedFiles.scripts) || changed;
  }
  if (changed) {
    ShowUsage();
  }
}

void frmVesplinScript::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && !IsFitting()) {
    event->acceptProposedAction();
  }
}

void frmVesplinScript::dropEvent(QDropEvent* event) {
  std::vector<std::filesystem::path> files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      files.push_back(LocalPath(url));
    }
  }
  event->acceptProposedAction();
  if (!files.empty()) {
    OpenGivenFiles(files);
  }
}

std::optional<compressor::RomDictionary> frmVesplinScript::TakeDictionary(
    const std::filesystem::path& image, ImageDictionaryOutcome outcome) {
  if (const auto* unreadable = std::get_if<ImageUnreadable>(&outcome)) {
    Say(commandline::FileFailureWords(image, unreadable->error), MessageIcon::kCritical);
    return std::nullopt;
  }
  if (const auto* refused = std::get_if<ImageDictionaryRefused>(&outcome)) {
    Say(refused->refusal == compressor::RomDictionaryLoad::Refusal::kTestByteNotZero
            ? tarvexcli::TestByteRefusalWords(image, refused->check)
            : tarvexcli::OtherTitleWords(image, refused->check),
        MessageIcon::kCritical);
    return std::nullopt;
  }
  return std::move(std::get<ImageDictionaryRead>(outcome).dictionary);
}

bool frmVesplinScript::OpenImage(const std::filesystem::path& image) {
  bool loadOtherTitle = false;
  ImageDictionaryOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = ReadImageDictionary(image, false, openFile_);
  }
  if (const auto* refused = std::get_if<ImageDictionaryRefused>(&outcome);
      refused != nullptr &&
      refused->refusal == compressor::RomDictionaryLoad::Refusal::kOtherTitle) {
    const Answer answer = dialogs_.ShowMessage(
        {tarvexcli::OtherTitleWords(image, refused->check) + "\r\rLoad it anyway?", kProgramTitle,
         MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kNo});
    if (answer != Answer::kYes) {
      return false;
    }
    loadOtherTitle = true;
    dialogs::WaitPointer wait(dialogs_);
    outcome = ReadImageDictionary(image, true, openFile_);
  }
  const bool ghost = std::holds_alternative<ImageDictionaryRead>(outcome) &&
                     std::get<ImageDictionaryRead>(outcome).check.titleEndsWithBoo;
  std::optional<compressor::RomDictionary> dictionary = TakeDictionary(image, std::move(outcome));
  if (!dictionary) {
    return false;
  }
  if (ghost) {
    Say("The Tiny Li'l Ghost speaks! ARRRRRGH! Argle-shnargle-wargle!", MessageIcon::kInformation);
  }
  image_ = image;
  loadOtherTitle_ = loadOtherTitle;
  dictionary_ = std::move(dictionary);
  DropFit();
  return true;
}

std::optional<compressor::RomDictionary> frmVesplinScript::ReadImageAgain() {
  ImageDictionaryOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = ReadImageDictionary(*image_, loadOtherTitle_, openFile_);
  }
  return TakeDictionary(*image_, std::move(outcome));
}

bool frmVesplinScript::OpenScripts(const std::vector<std::filesystem::path>& files) {
  std::vector<ScriptText> scripts;
  std::vector<std::string> failures;
  {
    dialogs::WaitPointer wait(dialogs_);
    for (const std::filesystem::path& file : files) {
      auto read = ReadScriptText(file, openFile_);
      if (auto* script = std::get_if<ScriptText>(&read)) {
        scripts.push_back(std::move(*script));
      } else {
        const auto& unreadable = std::get<ScriptUnreadable>(read);
        failures.push_back(commandline::FileFailureWords(unreadable.path, unreadable.error));
      }
    }
  }
  // As on the command line, a script with a file missing is not a script.
  if (!failures.empty()) {
    failures.push_back("No script was opened.");
    Say(dialogs::MessageLines(failures), MessageIcon::kCritical);
    return false;
  }
  scripts_ = std::move(scripts);
  DropFit();
  return true;
}

void frmVesplinScript::Settings_Change() {
  DropFit();
  ShowUsage();
}

// ---- What each entry earns ------------------------------------------------

void frmVesplinScript::ShowUsage() {
  std::string files;
  if (image_) {
    files = "Image: " + systemtext::Utf8FromPath(*image_);
  }
  for (std::size_t at = 0; at < scripts_.size(); ++at) {
    files += (files.empty() ? "" : "    ") + std::string(at == 0 ? "Scripts: " : "") +
             systemtext::Utf8FromPath(scripts_[at].path);
  }
  lblFiles->setText(files.empty()
                        ? QStringLiteral("Open a ROM image and one or more scripts, or drop "
                                         "them on the window.")
                        : FromUtf8(files));

  if (!dictionary_) {
    usage_ = {};
    usageModel_->SetRows({}, {});
    lblFigures->setText(QStringLiteral("No image is open."));
    txtRefused->clear();
    chart_->SetSavings({}, {});
    EnableCommands();
    return;
  }
  {
    dialogs::WaitPointer wait(dialogs_);
    usage_ = UsageOfScripts(scripts_, compressor::Dictionary(dictionary_->table), Encoding(),
                            ReadsGroups());
  }
  usageModel_->SetRows(dictionary_->table, usage_.rows);
  const tarvexcli::EntryUsageFigures& figures = usage_.figures;
  lblFigures->setText(
      FromUtf8(std::to_string(figures.lines) + " lines, " + std::to_string(figures.characters) +
               " characters, " + std::to_string(figures.bytes) +
               " bytes with the image's dictionary (" + EncodingWords(Encoding()) + "), " +
               std::to_string(figures.neverUsed) + " entries never used" +
               (figures.refusedLines == 0
                    ? ""
                    : ", " + std::to_string(figures.refusedLines) +
                          (figures.refusedLines == 1 ? " line" : " lines") + " refused (below)")));
  std::string refused;
  for (const std::string& line : usage_.refusedLines) {
    refused += line + "\n";
  }
  txtRefused->setPlainText(FromUtf8(refused));
  ShowFit();
}

// ---- The fit ----------------------------------------------------------------

void frmVesplinScript::cmdFit_Click() {
  StartFit({});
}

void frmVesplinScript::cmdFitAgain_Click() {
  std::set<std::size_t> kept = fit_ ? fit_->kept : std::set<std::size_t>{};
  const std::set<std::size_t> ticked = TickedEntries();
  kept.insert(ticked.begin(), ticked.end());
  StartFit(kept);
}

void frmVesplinScript::StartFit(const std::set<std::size_t>& kept) {
  if (!dictionary_ || IsFitting()) {
    return;
  }
  std::variant<PreparedFit, NoTextToFit> prepared = [&] {
    dialogs::WaitPointer wait(dialogs_);
    return PrepareFit(scripts_, *dictionary_, ReadsGroups(), Encoding(), kept);
  }();
  if (std::holds_alternative<NoTextToFit>(prepared)) {
    Say("The script holds no text to fit the dictionary to.", MessageIcon::kCritical);
    return;
  }
  PreparedFit& fit = std::get<PreparedFit>(prepared);
  runFigures_ = fit.figures;
  runKept_ = kept;
  runSeen_ = fit.request.table;
  runFreeSlots_ = fit.request.freeSlots.size();
  run_ = std::make_unique<BackgroundFit>(std::move(fit.request));
  barFit->setRange(0, 0);
  lblProgress->setText(QStringLiteral("Fitting: starting"));
  fitTimer_->start();
  EnableCommands();
}

void frmVesplinScript::FitTimer_Tick() {
  if (!run_) {
    fitTimer_->stop();
    return;
  }
  if (run_->IsDone()) {
    FinishFit();
    return;
  }
  if (const auto progress = run_->LatestProgress()) {
    lblProgress->setText(FromUtf8("Fitting: " + tarvexcli::FitProgressWords(*progress)));
  }
}

void frmVesplinScript::cmdCancel_Click() {
  if (!run_) {
    return;
  }
  run_->Cancel();
  run_.reset();
  fitTimer_->stop();
  barFit->setRange(0, 1);
  lblProgress->setText(QStringLiteral("Fit cancelled; nothing was changed."));
  EnableCommands();
}

void frmVesplinScript::FinishFit() {
  fitTimer_->stop();
  barFit->setRange(0, 1);
  std::unique_ptr<BackgroundFit> run = std::move(run_);
  FitOutcome outcome;
  std::optional<std::string> failure;
  try {
    outcome = run->TakeOutcome();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  lblProgress->clear();
  EnableCommands();
  if (failure) {
    Say("The fit failed: " + *failure, MessageIcon::kCritical);
    return;
  }
  if (!std::holds_alternative<compressor::FitResult>(outcome)) {
    return;
  }
  ShownFit shown;
  shown.seen = runSeen_;
  shown.result = std::move(std::get<compressor::FitResult>(outcome));
  shown.proposal = tarvexcli::ChangedEntries(shown.seen, shown.result.table);
  shown.summary =
      tarvexcli::FitSummary(runFigures_, shown.proposal.size(), runFreeSlots_, shown.result);
  shown.kept = runKept_;
  {
    dialogs::WaitPointer wait(dialogs_);
    shown.rowsAfter = UsageOfScripts(scripts_, compressor::Dictionary(shown.result.table),
                                     Encoding(), ReadsGroups())
                          .rows;
  }
  fit_ = std::move(shown);
  ShowFit();
}

void frmVesplinScript::DropFit() {
  fit_.reset();
  ShowFit();
}

void frmVesplinScript::ShowFit() {
  const QSignalBlocker quiet(grdProposal);
  grdProposal->setRowCount(0);
  if (!fit_) {
    lblSummary->setText(dictionary_ ? QStringLiteral("Fit the dictionary to see a proposal.")
                                    : QString());
    chart_->SetSavings(Savings(usage_.rows), {});
    EnableCommands();
    return;
  }
  std::vector<std::string> summary = fit_->summary;
  if (!fit_->kept.empty()) {
    std::string kept = "Kept as they are:";
    for (const std::size_t index : fit_->kept) {
      kept += " " + gametext::DictionaryCodeText(index);
    }
    summary.push_back(kept + ".");
  }
  std::string summaryText;
  for (const std::string& line : summary) {
    summaryText += (summaryText.empty() ? "" : "\n") + line;
  }
  lblSummary->setText(FromUtf8(summaryText));

  grdProposal->setRowCount(static_cast<int>(fit_->proposal.size()));
  for (std::size_t row = 0; row < fit_->proposal.size(); ++row) {
    const tarvexcli::ProposedEntry& entry = fit_->proposal[row];
    const int at = static_cast<int>(row);
    auto* keep = new QTableWidgetItem;
    keep->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    keep->setCheckState(Qt::Unchecked);
    keep->setData(Qt::UserRole, static_cast<qulonglong>(entry.index));
    grdProposal->setItem(at, 0, keep);
    grdProposal->setItem(at, 1,
                         new QTableWidgetItem(FromUtf8(gametext::DictionaryCodeText(entry.index))));
    grdProposal->setItem(at, 2, new QTableWidgetItem(QuotedText(fit_->seen[entry.index])));
    grdProposal->setItem(at, 3, new QTableWidgetItem(QuotedText(entry.text)));
    // Rows are entries 1 to 767 in order.
    const std::int64_t saved =
        fit_->rowsAfter[entry.index - 1].saved - usage_.rows[entry.index - 1].saved;
    auto* savedItem = new QTableWidgetItem(QString::number(saved));
    savedItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdProposal->setItem(at, 4, savedItem);
  }
  grdProposal->resizeColumnToContents(0);
  grdProposal->resizeColumnToContents(1);
  chart_->SetSavings(Savings(usage_.rows), Savings(fit_->rowsAfter));
  EnableCommands();
}

std::set<std::size_t> frmVesplinScript::TickedEntries() const {
  std::set<std::size_t> ticked;
  for (int row = 0; row < grdProposal->rowCount(); ++row) {
    const QTableWidgetItem* keep = grdProposal->item(row, 0);
    if (keep != nullptr && keep->checkState() == Qt::Checked) {
      ticked.insert(static_cast<std::size_t>(keep->data(Qt::UserRole).toULongLong()));
    }
  }
  return ticked;
}

void frmVesplinScript::KeepBoxes_Change() {
  EnableCommands();
}

void frmVesplinScript::EnableCommands() {
  const bool fitting = IsFitting();
  const bool ready = dictionary_.has_value() && !fitting;
  cmdOpenImage->setEnabled(!fitting);
  cmdOpenScripts->setEnabled(!fitting);
  chkCodes->setEnabled(!fitting);
  cboEncoding->setEnabled(!fitting);
  cmdFit->setEnabled(ready && !scripts_.empty());
  cmdFitAgain->setEnabled(ready && fit_.has_value());
  cmdCancel->setEnabled(fitting);
  // A ticked keep box asks for another fit first: Apply writes only what a
  // fit proposed.
  const bool proposal = ready && fit_.has_value() && !fit_->proposal.empty();
  cmdApply->setEnabled(proposal && TickedEntries().empty());
  chkSaveCopy->setEnabled(!fitting);
  cmdSaveScripts->setEnabled(ready && !scripts_.empty());
  cmdSaveList->setEnabled(ready && fit_.has_value());
  cmdSaveTable->setEnabled(ready && fit_.has_value());
}

void frmVesplinScript::closeEvent(QCloseEvent* event) {
  // Closing means the fit is not wanted: no question, just stop it.
  if (run_) {
    run_->Cancel();
    run_.reset();
    fitTimer_->stop();
  }
  QWidget::closeEvent(event);
}

// ---- Apply and save --------------------------------------------------------

void frmVesplinScript::cmdApply_Click() {
  if (!fit_ || !image_ || IsFitting() || !TickedEntries().empty()) {
    return;
  }
  const std::size_t entries = fit_->proposal.size();
  const Answer answer = dialogs_.ShowMessage(
      {"Write the " + std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
           " of the proposal into " + commandline::FileNameWords(*image_) +
           "?\r\rEvery text compressed with the old dictionary must be compressed again.",
       kProgramTitle, MessageIcon::kNone, MessageButtons::kYesNo, Answer::kNo});
  if (answer != Answer::kYes) {
    return;
  }
  ApplyRequest request{*image_, fit_->seen, {}, chkSaveCopy->isChecked()};
  for (const tarvexcli::ProposedEntry& entry : fit_->proposal) {
    request.proposal.emplace(entry.index, entry.text);
  }
  ApplyOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = ApplyProposal(request, openFile_);
  }
  const auto* applied = std::get_if<ProposalApplied>(&outcome);
  if (applied == nullptr) {
    Say(dialogs::MessageLines(ApplyRefusalWords(outcome, *image_)), MessageIcon::kCritical);
    return;
  }
  std::vector<std::string> words;
  if (applied->writes.empty()) {
    words.push_back("The image already holds the proposal; nothing was written.");
  } else {
    words.push_back(std::to_string(applied->writes.size()) +
                    (applied->writes.size() == 1 ? " entry" : " entries") + " written into " +
                    commandline::FileNameWords(*image_) + ".");
  }
  if (applied->copy) {
    words.push_back("The image was first copied to " + commandline::FileNameWords(*applied->copy) +
                    ".");
  }
  Say(dialogs::MessageLines(words), MessageIcon::kInformation);
  // What is on disk now is what the window shows.
  if (std::optional<compressor::RomDictionary> reread = ReadImageAgain()) {
    dictionary_ = std::move(reread);
  } else {
    dictionary_.reset();
    image_.reset();
  }
  DropFit();
  ShowUsage();
}

std::optional<std::filesystem::path> frmVesplinScript::AskSave(const std::string& title,
                                                               const std::string& filter) {
  return dialogs_.AskSaveFile({title, filter});
}

void frmVesplinScript::cmdSaveScripts_Click() {
  if (!image_ || scripts_.empty() || IsFitting()) {
    return;
  }
  // The image's dictionary as it is on disk now, which the game will read.
  const std::optional<compressor::RomDictionary> onDisk = ReadImageAgain();
  if (!onDisk) {
    return;
  }
  const compressor::Dictionary dictionary(onDisk->table);
  std::vector<std::string> saved;
  for (const ScriptText& script : scripts_) {
    const auto target =
        AskSave("Save Compressed " + systemtext::Utf8FromPath(script.path.filename()), kTextFilter);
    if (!target) {
      break;
    }
    std::optional<TextFileFailed> failed;
    CompressedScript compressed;
    {
      dialogs::WaitPointer wait(dialogs_);
      compressed = CompressScript(script, dictionary, Encoding(), ReadsGroups());
      failed = SaveTextFile(*target, compressed.text, openFile_);
    }
    if (failed) {
      saved.push_back(commandline::FileFailureWords(failed->file, failed->error));
      saved.push_back("Nothing more was saved.");
      Say(dialogs::MessageLines(saved), MessageIcon::kCritical);
      return;
    }
    saved.push_back(
        commandline::FileNameWords(*target) + ": " + commandline::FileNameWords(script.path) +
        " compressed (" + EncodingWords(Encoding()) + ")" +
        (compressed.refusedLines == 0 ? "."
                                      : ", " + std::to_string(compressed.refusedLines) +
                                            (compressed.refusedLines == 1 ? " line" : " lines") +
                                            " refused and written empty."));
  }
  if (!saved.empty()) {
    Say(dialogs::MessageLines(saved), MessageIcon::kInformation);
  }
}

void frmVesplinScript::cmdSaveList_Click() {
  if (!fit_) {
    return;
  }
  if (const auto target = AskSave("Save Proposal as List", kTextFilter)) {
    if (const auto failed = SaveTextFile(*target, ProposalListText(fit_->proposal), openFile_)) {
      Say(commandline::FileFailureWords(failed->file, failed->error), MessageIcon::kCritical);
    }
  }
}

void frmVesplinScript::cmdSaveTable_Click() {
  if (!fit_ || !image_ || !dictionary_) {
    return;
  }
  if (const auto target = AskSave("Save Proposal as Table", kTableFilter)) {
    const std::string text = ProposalTableText(*image_, *dictionary_, fit_->result.table);
    if (const auto failed = SaveTextFile(*target, text, openFile_)) {
      Say(commandline::FileFailureWords(failed->file, failed->error), MessageIcon::kCritical);
    }
  }
}

void frmVesplinScript::cmdAbout_Click() {
  about::ShowAbout(VesplinScriptAboutInfo(), dialogs_, sysInfo_, this);
}

}  // namespace scriptwindow

// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/frm_vesplin_script.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSizePolicy>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdint>
#include <system_error>
#include <utility>
#include <variant>

#include "about/frm_about.h"
#include "compressor/dictionary/dictionary.h"
#include "gametext/rom_checks.h"
#include "housewords/file_words.h"
#include "housewords/rom_refusal_words.h"
#include "scriptjobs/compressed_script.h"
#include "scriptjobs/module_save.h"
#include "scriptjobs/proposal_text.h"
#include "scriptwindow/apply_proposal.h"
#include "scriptwindow/apply_words.h"
#include "scriptwindow/command_line_files.h"
#include "scriptwindow/script_window_words.h"
#include "scriptwindow/sentence_starts.h"
#include "scriptwindow/text_file_save.h"
#include "scriptwindow/window/entry_usage_model.h"
#include "scriptwindow/window/program_title.h"
#include "scriptwindow/window/proposal_model.h"
#include "scriptwindow/window/savings_chart.h"
#include "scriptwindow/window/vesplin_script_about.h"
#include "scriptwindow/window/vesplin_script_help.h"
#include "systemtext/utf8_path.h"
#include "windowkit/native_path.h"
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
// Modules may be opened among the scripts too.
constexpr char kScriptFilter[] =
    "Text files (*.txt)|*.txt|CCScript modules (*.ccs)|*.ccs|All files (*)|*";
constexpr char kTableFilter[] = "Table files (*.tbl)|*.tbl";
// A proposal saved under a table file's name is saved as a table.
constexpr char kProposalFilter[] = "Text files (*.txt)|*.txt|Table files (*.tbl)|*.tbl";

std::vector<std::int64_t> Savings(const std::optional<scriptjobs::ScriptUsage>& usage) {
  std::vector<std::int64_t> savings;
  if (usage) {
    savings.reserve(usage->rows.size());
    for (const scriptjobs::EntryUsageRow& row : usage->rows) {
      savings.push_back(row.saved);
    }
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

}  // namespace

frmVesplinScript::frmVesplinScript(dialogs::Dialogs& dialogs, gametext::ByteFileOpener openFile,
                                   about::SysInfoServices sysInfo, QWidget* parent,
                                   compressor::EncoderFactory makeEncoder)
    : QWidget(parent),
      dialogs_(dialogs),
      openFile_(std::move(openFile)),
      sysInfo_(std::move(sysInfo)),
      makeEncoder_(makeEncoder),
      session_(compressor::FitDictionaryUnlessCancelled, std::move(makeEncoder)) {
  CreateControls();
  CreateMenus();
  CountAndShow();
}

frmVesplinScript::~frmVesplinScript() = default;

void frmVesplinScript::CreateControls() {
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setAcceptDrops(true);
  resize(1100, 760);

  cmdOpenImage = MakeButton(QStringLiteral("Open &image..."), this);
  cmdOpenScripts = MakeButton(QStringLiteral("Open &scripts..."), this);
  cmdOpenModules = MakeButton(QStringLiteral("Open CCScript fol&der..."), this);
  chkCodes = new QCheckBox(QStringLiteral("Control c&odes"), this);
  chkCodes->setChecked(true);
  chkCodes->setToolTip(QStringLiteral("Read [..] groups in the script as control codes"));
  auto* lblEncoding = new QLabel(QStringLiteral("&Encoding:"), this);
  cboEncoding = new QComboBox(this);
  cboEncoding->addItem(FromUtf8(EncodingWords(compressor::EncoderKind::kShortest)));
  cboEncoding->addItem(FromUtf8(EncodingWords(compressor::EncoderKind::kGreedy)));
  lblEncoding->setBuddy(cboEncoding);
  cmdAbout = MakeButton(QStringLiteral("Abo&ut"), this);
  lblFiles = MakePlainLabel(this);
  lblFiles->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(cmdOpenImage);
  top->addWidget(cmdOpenScripts);
  top->addWidget(cmdOpenModules);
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
  auto* lblFilter = new QLabel(QStringLiteral("Filte&r:"), usagePanel);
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
  cmdFit = MakeButton(QStringLiteral("Fi&t"), fitPanel);
  cmdFitAgain = MakeButton(QStringLiteral("Fit &again"), fitPanel);
  cmdCancel = MakeButton(QStringLiteral("&Cancel"), fitPanel);
  barFit = new QProgressBar(fitPanel);
  barFit->setRange(0, 1);
  barFit->setValue(0);
  barFit->setTextVisible(false);
  auto* fitRow = new QHBoxLayout;
  fitRow->addWidget(cmdFit);
  fitRow->addWidget(cmdFitAgain);
  fitRow->addWidget(cmdCancel);
  fitRow->addWidget(barFit, 1);
  // The progress words have a line of their own, wrapped rather than cut
  // off, with room for two lines kept so that the panes do not jump.
  lblProgress = MakePlainLabel(fitPanel);
  lblProgress->setWordWrap(true);
  lblProgress->setMinimumHeight(2 * fontMetrics().lineSpacing());
  lblProgress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblSummary = MakePlainLabel(fitPanel);
  lblSummary->setWordWrap(true);
  proposalModel_ = new ProposalModel(session_, this);
  grdProposal = new QTableView(fitPanel);
  grdProposal->setModel(proposalModel_);
  grdProposal->verticalHeader()->hide();
  grdProposal->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  grdProposal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdProposal->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdProposal->horizontalHeader()->setSectionResizeMode(ProposalModel::kOldText,
                                                        QHeaderView::Stretch);
  grdProposal->horizontalHeader()->setSectionResizeMode(ProposalModel::kNewText,
                                                        QHeaderView::Stretch);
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
  fitLayout->addWidget(lblProgress);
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
  auto* lblRefused = new QLabel(QStringLiteral("Refused li&nes:"), this);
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
      {cmdOpenModules, "cmdOpenModules"},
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
  connect(cmdOpenModules, &QPushButton::clicked, this, &frmVesplinScript::cmdOpenModules_Click);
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
  connect(proposalModel_, &ProposalModel::KeepChanged, this, &frmVesplinScript::EnableCommands);
}

void frmVesplinScript::CreateMenus() {
  auto* menus = new QMenuBar(this);
  menus->setObjectName(QStringLiteral("mnuBar"));
  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  mnuOpenImage = file->addAction(QStringLiteral("Open &image..."));
  mnuOpenImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuOpenScripts = file->addAction(QStringLiteral("Open &scripts..."));
  mnuOpenScripts->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  mnuOpenModules = file->addAction(QStringLiteral("Open CCScript &folder..."));
  file->addSeparator();
  mnuSaveScripts = file->addAction(QStringLiteral("Save &compressed scripts..."));
  mnuSaveScripts->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuSaveProposal = file->addAction(QStringLiteral("Save &proposal..."));
  mnuSaveProposal->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addSeparator();
  // Every desktop has Ctrl+Q for Quit but Windows, whose standard key for it
  // is none; the window gives it there too.
  mnuQuit = file->addAction(QStringLiteral("&Quit"));
  mnuQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QMenu* help = menus->addMenu(QStringLiteral("&Help"));
  mnuHelp = help->addAction(QStringLiteral("Vesplin Script &Help"));
  mnuHelp->setShortcut(QKeySequence(Qt::Key_F1));
  mnuAbout = help->addAction(QStringLiteral("&About"));
  layout()->setMenuBar(menus);

  const std::pair<QAction*, const char*> names[] = {
      {mnuOpenImage, "mnuOpenImage"},
      {mnuOpenScripts, "mnuOpenScripts"},
      {mnuOpenModules, "mnuOpenModules"},
      {mnuSaveScripts, "mnuSaveScripts"},
      {mnuSaveProposal, "mnuSaveProposal"},
      {mnuQuit, "mnuQuit"},
      {mnuHelp, "mnuHelp"},
      {mnuAbout, "mnuAbout"},
  };
  for (const auto& [action, name] : names) {
    action->setObjectName(QString::fromLatin1(name));
    // Shortcuts work wherever the focus is in the window.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }

  connect(mnuOpenImage, &QAction::triggered, this, &frmVesplinScript::cmdOpenImage_Click);
  connect(mnuOpenScripts, &QAction::triggered, this, &frmVesplinScript::cmdOpenScripts_Click);
  connect(mnuOpenModules, &QAction::triggered, this, &frmVesplinScript::cmdOpenModules_Click);
  connect(mnuSaveScripts, &QAction::triggered, this, &frmVesplinScript::cmdSaveScripts_Click);
  connect(mnuSaveProposal, &QAction::triggered, this, &frmVesplinScript::mnuSaveProposal_Click);
  connect(mnuQuit, &QAction::triggered, this, &QWidget::close);
  connect(mnuHelp, &QAction::triggered, this, [this] { ShowVesplinScriptHelp(this); });
  connect(mnuAbout, &QAction::triggered, this, &frmVesplinScript::cmdAbout_Click);
}

ScriptSettings frmVesplinScript::SettingsShown() const {
  return {chkCodes->isChecked(), cboEncoding->currentIndex() == 0
                                     ? compressor::EncoderKind::kShortest
                                     : compressor::EncoderKind::kGreedy};
}

void frmVesplinScript::Say(const std::string& text, MessageIcon icon) {
  dialogs_.ShowMessage({WithCapitalLineStarts(text), kProgramTitle, icon, MessageButtons::kOk});
}

// ---- Opening -------------------------------------------------------------

void frmVesplinScript::cmdOpenImage_Click() {
  if (!session_.Commands().openFiles) {
    return;
  }
  const auto chosen = dialogs_.AskOpenFile({"Open ROM Image", kImageFilter});
  if (chosen && OpenImage(*chosen)) {
    CountAndShow();
  }
}

void frmVesplinScript::cmdOpenScripts_Click() {
  if (!session_.Commands().openFiles) {
    return;
  }
  const auto chosen = dialogs_.AskOpenFiles({"Open Scripts", kScriptFilter});
  if (chosen.empty()) {
    return;
  }
  // Chosen as scripts, none is the image, whatever its size.
  std::vector<GivenFile> given;
  for (const std::filesystem::path& file : chosen) {
    given.push_back({file, 0});
  }
  const auto opened = CommandLineFiles(given);
  if (const auto* both = std::get_if<ScriptsAndModulesGiven>(&opened)) {
    Say(ScriptsAndModulesWords(both->script, both->module), MessageIcon::kCritical);
    return;
  }
  if (OpenScriptsOrModules(std::get<OpenedFiles>(opened))) {
    CountAndShow();
  }
}

void frmVesplinScript::cmdOpenModules_Click() {
  if (!session_.Commands().openFiles) {
    return;
  }
  const auto chosen = dialogs_.AskFolder("Open CCScript Folder");
  if (chosen && OpenModules({*chosen})) {
    CountAndShow();
  }
}

void frmVesplinScript::OpenGivenFiles(const std::vector<std::filesystem::path>& files) {
  if (!session_.Commands().openFiles) {
    return;
  }
  std::vector<GivenFile> given;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file whose size cannot be told is taken for a script, whose read
    // then says what is wrong with it; a name nothing has is said as such,
    // since what it was meant as cannot be told.
    std::error_code kindError;
    const std::filesystem::file_status status = std::filesystem::status(file, kindError);
    given.push_back({file, error ? 0 : static_cast<std::uint64_t>(size),
                     std::filesystem::is_directory(status),
                     status.type() == std::filesystem::file_type::not_found});
  }
  const auto opened = CommandLineFiles(given);
  if (const auto* missing = std::get_if<MissingFileGiven>(&opened)) {
    Say(MissingFileWords(missing->path), MessageIcon::kCritical);
    return;
  }
  if (const auto* two = std::get_if<TwoImagesGiven>(&opened)) {
    Say(TwoImagesWords(two->first, two->second), MessageIcon::kCritical);
    return;
  }
  if (const auto* both = std::get_if<ScriptsAndModulesGiven>(&opened)) {
    Say(ScriptsAndModulesWords(both->script, both->module), MessageIcon::kCritical);
    return;
  }
  const OpenedFiles& openedFiles = std::get<OpenedFiles>(opened);
  bool changed = false;
  if (openedFiles.image) {
    changed = OpenImage(*openedFiles.image);
  }
  changed = OpenScriptsOrModules(openedFiles) || changed;
  if (changed) {
    CountAndShow();
  }
}

void frmVesplinScript::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && session_.Commands().openFiles) {
    event->acceptProposedAction();
  }
}

void frmVesplinScript::dropEvent(QDropEvent* event) {
  std::vector<std::filesystem::path> files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      files.push_back(windowkit::NativePath(url.toLocalFile()));
    }
  }
  event->acceptProposedAction();
  if (!files.empty()) {
    OpenGivenFiles(files);
  }
}

std::optional<compressor::RomDictionary> frmVesplinScript::TakeDictionary(
    const std::filesystem::path& image, scriptjobs::ImageDictionaryOutcome outcome) {
  if (const auto* unreadable = std::get_if<scriptjobs::ImageUnreadable>(&outcome)) {
    Say(housewords::FileFailureWords(image, unreadable->error), MessageIcon::kCritical);
    return std::nullopt;
  }
  if (const auto* refused = std::get_if<scriptjobs::ImageDictionaryRefused>(&outcome)) {
    Say(refused->refusal == compressor::RomDictionaryLoad::Refusal::kTestByteNotZero
            ? housewords::TestByteRefusalWords(image, refused->check)
            : housewords::OtherTitleWords(image, refused->check),
        MessageIcon::kCritical);
    return std::nullopt;
  }
  return std::move(std::get<scriptjobs::ImageDictionaryRead>(outcome).dictionary);
}

bool frmVesplinScript::OpenImage(const std::filesystem::path& image) {
  bool loadOtherTitle = false;
  scriptjobs::ImageDictionaryOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::ReadImageDictionary(image, false, openFile_);
  }
  if (const auto* refused = std::get_if<scriptjobs::ImageDictionaryRefused>(&outcome);
      refused != nullptr &&
      refused->refusal == compressor::RomDictionaryLoad::Refusal::kOtherTitle) {
    const Answer answer = dialogs_.ShowMessage(
        {housewords::OtherTitleWords(image, refused->check) + "\r\rLoad it anyway?", kProgramTitle,
         MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kNo});
    if (answer != Answer::kYes) {
      return false;
    }
    loadOtherTitle = true;
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::ReadImageDictionary(image, true, openFile_);
  }
  const bool ghost = std::holds_alternative<scriptjobs::ImageDictionaryRead>(outcome) &&
                     std::get<scriptjobs::ImageDictionaryRead>(outcome).check.titleEndsWithBoo;
  std::optional<compressor::RomDictionary> dictionary = TakeDictionary(image, std::move(outcome));
  if (!dictionary) {
    return false;
  }
  if (ghost) {
    Say(gametext::GhostWords(), MessageIcon::kInformation);
  }
  session_.OpenImage(image, loadOtherTitle, std::move(*dictionary));
  return true;
}

std::optional<compressor::RomDictionary> frmVesplinScript::ReadImageAgain() {
  scriptjobs::ImageDictionaryOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome =
        scriptjobs::ReadImageDictionary(*session_.Image(), session_.LoadsOtherTitle(), openFile_);
  }
  return TakeDictionary(*session_.Image(), std::move(outcome));
}

bool frmVesplinScript::OpenScripts(const std::vector<std::filesystem::path>& files) {
  std::vector<scriptjobs::ScriptText> scripts;
  std::vector<std::string> failures;
  {
    dialogs::WaitPointer wait(dialogs_);
    for (const std::filesystem::path& file : files) {
      auto read = scriptjobs::ReadScriptText(file, openFile_);
      if (auto* script = std::get_if<scriptjobs::ScriptText>(&read)) {
        scripts.push_back(std::move(*script));
      } else {
        const auto& unreadable = std::get<scriptjobs::ScriptUnreadable>(read);
        failures.push_back(housewords::FileFailureWords(unreadable.path, unreadable.error));
      }
    }
  }
  // As on the command line, a script with a file missing is not a script.
  if (!failures.empty()) {
    Say(ScriptsUnreadableWords(std::move(failures)), MessageIcon::kCritical);
    return false;
  }
  session_.OpenScripts(std::move(scripts));
  return true;
}

bool frmVesplinScript::OpenScriptsOrModules(const OpenedFiles& files) {
  if (!files.modules.empty()) {
    return OpenModules(files.modules);
  }
  return !files.scripts.empty() && OpenScripts(files.scripts);
}

bool frmVesplinScript::OpenModules(const std::vector<std::filesystem::path>& paths) {
  scriptjobs::CcsModulesOpened opened;
  {
    dialogs::WaitPointer wait(dialogs_);
    opened = scriptjobs::OpenCcsModules(paths, openFile_);
  }
  auto* modules = std::get_if<std::vector<scriptjobs::CcsModuleRead>>(&opened);
  if (modules == nullptr) {
    Say(ModulesUnopenedWords(opened, paths), MessageIcon::kCritical);
    return false;
  }
  session_.OpenModules(std::move(*modules));
  return true;
}

void frmVesplinScript::Settings_Change() {
  session_.ChangeSettings(SettingsShown());
  CountAndShow();
}

// ---- What each entry earns ------------------------------------------------

void frmVesplinScript::CountAndShow() {
  std::optional<scriptjobs::TemporaryFileFailed> failed;
  {
    dialogs::WaitPointer wait(dialogs_);
    failed = session_.CountUsage();
  }
  ShowFiles();
  ShowUsage();
  ShowFit();
  if (failed) {
    Say(TemporaryFileWords(*failed), MessageIcon::kCritical);
  }
}

void frmVesplinScript::ShowFiles() {
  lblFiles->setText(FromUtf8(OpenFilesWords(session_)));
}

void frmVesplinScript::ShowUsage() {
  const std::optional<scriptjobs::ScriptUsage>& usage = session_.Usage();
  if (!usage) {
    usageModel_->SetRows({}, {});
    lblFigures->setText(session_.Dictionary() ? QString() : QString::fromUtf8(kNoImageWords));
    txtRefused->clear();
    return;
  }
  usageModel_->SetRows(session_.Dictionary()->table, usage->rows);
  const compressor::EncoderKind encoding = session_.Settings().encoding;
  lblFigures->setText(FromUtf8(UsageFiguresWords(*usage, encoding)));
  txtRefused->setPlainText(FromUtf8(RefusedLinesText(usage->refusedLines)));
}

// ---- The fit ----------------------------------------------------------------

void frmVesplinScript::cmdFit_Click() {
  StartFit(false);
}

void frmVesplinScript::cmdFitAgain_Click() {
  StartFit(true);
}

void frmVesplinScript::StartFit(bool again) {
  const CommandStates commands = session_.Commands();
  if (!(again ? commands.fitAgain : commands.fit)) {
    return;
  }
  std::optional<scriptjobs::NoTextToFit> noText;
  {
    dialogs::WaitPointer wait(dialogs_);
    noText = session_.StartFit(again);
  }
  if (noText) {
    Say(kNoTextToFitWords, MessageIcon::kCritical);
    return;
  }
  barFit->setRange(0, 0);
  lblProgress->setText(QString::fromUtf8(kFitStartingWords));
  fitTimer_->start();
  EnableCommands();
}

void frmVesplinScript::FitTimer_Tick() {
  if (!session_.IsFitting()) {
    fitTimer_->stop();
    return;
  }
  if (session_.FitHasEnded()) {
    FinishFit();
    return;
  }
  if (const auto progress = session_.Progress()) {
    lblProgress->setText(FromUtf8(FitProgressLine(*progress)));
  }
}

void frmVesplinScript::cmdCancel_Click() {
  if (!session_.IsFitting()) {
    return;
  }
  session_.CancelFit();
  fitTimer_->stop();
  barFit->setRange(0, 1);
  lblProgress->setText(QString::fromUtf8(kFitCancelledWords));
  EnableCommands();
}

void frmVesplinScript::FinishFit() {
  fitTimer_->stop();
  barFit->setRange(0, 1);
  lblProgress->clear();
  FitEnding ending;
  {
    dialogs::WaitPointer wait(dialogs_);
    ending = session_.CollectFit();
  }
  ShowFit();
  if (const auto* failed = std::get_if<FitFailed>(&ending)) {
    Say(FitFailedWords(*failed), MessageIcon::kCritical);
  } else if (const auto* temporary = std::get_if<scriptjobs::TemporaryFileFailed>(&ending)) {
    Say(TemporaryFileWords(*temporary), MessageIcon::kCritical);
  }
}

void frmVesplinScript::ShowFit() {
  proposalModel_->Refresh();
  const std::optional<ShownFit>& fit = session_.Fit();
  if (!fit) {
    lblSummary->setText(session_.Dictionary() ? QString::fromUtf8(kFitPromptWords) : QString());
    chart_->SetSavings(Savings(session_.Usage()), {});
  } else {
    lblSummary->setText(FromUtf8(FitSummaryText(*fit)));
    grdProposal->resizeColumnToContents(ProposalModel::kKeep);
    grdProposal->resizeColumnToContents(ProposalModel::kCode);
    grdProposal->resizeColumnToContents(ProposalModel::kOldSaves);
    grdProposal->resizeColumnToContents(ProposalModel::kNewSaves);
    chart_->SetSavings(Savings(session_.Usage()), Savings(fit->usageAfter));
  }
  EnableCommands();
}

void frmVesplinScript::EnableCommands() {
  const CommandStates commands = session_.Commands();
  cmdOpenImage->setEnabled(commands.openFiles);
  cmdOpenScripts->setEnabled(commands.openFiles);
  cmdOpenModules->setEnabled(commands.openFiles);
  mnuOpenImage->setEnabled(commands.openFiles);
  mnuOpenScripts->setEnabled(commands.openFiles);
  mnuOpenModules->setEnabled(commands.openFiles);
  chkCodes->setEnabled(commands.chooseCodes);
  cboEncoding->setEnabled(commands.changeSettings);
  cmdFit->setEnabled(commands.fit);
  cmdFitAgain->setEnabled(commands.fitAgain);
  cmdCancel->setEnabled(commands.cancel);
  cmdApply->setEnabled(commands.apply);
  chkSaveCopy->setEnabled(commands.chooseCopy);
  cmdSaveScripts->setEnabled(commands.saveScripts);
  mnuSaveScripts->setEnabled(commands.saveScripts);
  cmdSaveList->setEnabled(commands.saveProposal);
  cmdSaveTable->setEnabled(commands.saveProposal);
  mnuSaveProposal->setEnabled(commands.saveProposal);
}

void frmVesplinScript::closeEvent(QCloseEvent* event) {
  // Closing means the fit is not wanted: no question, just stop it.
  session_.CancelFit();
  fitTimer_->stop();
  QWidget::closeEvent(event);
}

// ---- Apply and save --------------------------------------------------------

void frmVesplinScript::cmdApply_Click() {
  if (!session_.Commands().apply) {
    return;
  }
  const std::filesystem::path image = *session_.Image();
  const Answer answer =
      dialogs_.ShowMessage({ApplyQuestion(session_.Fit()->proposal.size(), image), kProgramTitle,
                            MessageIcon::kNone, MessageButtons::kYesNo, Answer::kNo});
  if (answer != Answer::kYes) {
    return;
  }
  ApplyOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = ApplyProposal(session_.MakeApplyRequest(chkSaveCopy->isChecked()), openFile_);
  }
  const auto* applied = std::get_if<ProposalApplied>(&outcome);
  if (applied == nullptr) {
    Say(dialogs::MessageLines(ApplyRefusalWords(outcome, image)), MessageIcon::kCritical);
    return;
  }
  Say(AppliedWords(*applied, image), MessageIcon::kInformation);
  // What is on disk now is what the window shows.
  session_.ReplaceDictionary(ReadImageAgain());
  CountAndShow();
}

void frmVesplinScript::cmdSaveScripts_Click() {
  if (!session_.Commands().saveScripts) {
    return;
  }
  session_.Text().Visit(
      [this](const std::vector<scriptjobs::ScriptText>& scripts) { SaveScripts(scripts); },
      [this](const std::vector<scriptjobs::CcsModuleRead>& modules) { SaveModules(modules); });
}

void frmVesplinScript::SaveScripts(const std::vector<scriptjobs::ScriptText>& scripts) {
  // The image's dictionary as it is on disk now, which the game will read.
  const std::optional<compressor::RomDictionary> onDisk = ReadImageAgain();
  if (!onDisk) {
    return;
  }
  const compressor::Dictionary dictionary(onDisk->table);
  const compressor::EncoderKind encoding = session_.Settings().encoding;
  std::vector<std::string> saved;
  for (const scriptjobs::ScriptText& script : scripts) {
    const auto target = dialogs_.AskSaveFile(
        {"Save Compressed " + systemtext::Utf8FromPath(script.path.filename()), kTextFilter});
    if (!target) {
      break;
    }
    std::variant<scriptjobs::CompressedScript, scriptjobs::TemporaryFileFailed> compressed;
    std::optional<TextFileFailed> failed;
    {
      dialogs::WaitPointer wait(dialogs_);
      compressed = scriptjobs::CompressScript(script, dictionary, encoding,
                                              session_.Settings().readGroups, makeEncoder_);
      if (const auto* text = std::get_if<scriptjobs::CompressedScript>(&compressed)) {
        failed = SaveTextFile(*target, text->text, openFile_);
      }
    }
    if (const auto* temporary = std::get_if<scriptjobs::TemporaryFileFailed>(&compressed)) {
      saved.push_back(TemporaryFileWords(*temporary));
    } else if (failed) {
      saved.push_back(TextFileFailureWords(*failed));
    }
    if (std::holds_alternative<scriptjobs::TemporaryFileFailed>(compressed) || failed) {
      saved.push_back(kNothingMoreSavedWords);
      Say(dialogs::MessageLines(saved), MessageIcon::kCritical);
      return;
    }
    saved.push_back(
        SavedScriptWords(*target, script.path, encoding,
                         std::get<scriptjobs::CompressedScript>(compressed).refusedLines));
  }
  if (!saved.empty()) {
    Say(dialogs::MessageLines(saved), MessageIcon::kInformation);
  }
}

void frmVesplinScript::SaveModules(const std::vector<scriptjobs::CcsModuleRead>& modules) {
  const auto folder = dialogs_.AskFolder("Save Compressed Modules");
  if (!folder) {
    return;
  }
  const scriptjobs::ModuleSaveTargets targets = scriptjobs::ModuleTargets(modules, *folder);
  const auto* paths = std::get_if<std::vector<std::filesystem::path>>(&targets);
  if (paths == nullptr) {
    Say(ModuleTargetsRefusedWords(targets), MessageIcon::kCritical);
    return;
  }
  if (const auto existing = scriptjobs::ExistingTargets(*paths); !existing.empty()) {
    const Answer answer =
        dialogs_.ShowMessage({ReplaceModulesQuestion(existing, *folder), kProgramTitle,
                              MessageIcon::kNone, MessageButtons::kYesNo, Answer::kNo});
    if (answer != Answer::kYes) {
      return;
    }
  }
  // The image's dictionary as it is on disk now, which the game will read.
  const std::optional<compressor::RomDictionary> onDisk = ReadImageAgain();
  if (!onDisk) {
    return;
  }
  const compressor::EncoderKind encoding = session_.Settings().encoding;
  scriptjobs::ModuleSaveOutcome outcome;
  {
    dialogs::WaitPointer wait(dialogs_);
    outcome = scriptjobs::SaveCompressedModules(
        modules, *paths, compressor::Dictionary(onDisk->table), encoding, makeEncoder_, openFile_);
  }
  Say(ModuleSaveWords(outcome, *folder, encoding),
      std::holds_alternative<scriptjobs::ModulesSaved>(outcome) ? MessageIcon::kInformation
                                                                : MessageIcon::kCritical);
}

void frmVesplinScript::SaveProposalList(const std::filesystem::path& target) {
  if (const auto failed =
          SaveTextFile(target, scriptjobs::ProposalListText(session_.Fit()->proposal), openFile_)) {
    Say(TextFileFailureWords(*failed), MessageIcon::kCritical);
  }
}

void frmVesplinScript::SaveProposalTable(const std::filesystem::path& target) {
  const std::string text = scriptjobs::ProposalTableText(*session_.Image(), *session_.Dictionary(),
                                                         session_.Fit()->result.table);
  if (const auto failed = SaveTextFile(target, text, openFile_)) {
    Say(TextFileFailureWords(*failed), MessageIcon::kCritical);
  }
}

void frmVesplinScript::cmdSaveList_Click() {
  if (!session_.Commands().saveProposal) {
    return;
  }
  if (const auto target = dialogs_.AskSaveFile({"Save Proposal as List", kTextFilter})) {
    SaveProposalList(*target);
  }
}

void frmVesplinScript::cmdSaveTable_Click() {
  if (!session_.Commands().saveProposal) {
    return;
  }
  if (const auto target = dialogs_.AskSaveFile({"Save Proposal as Table", kTableFilter})) {
    SaveProposalTable(*target);
  }
}

void frmVesplinScript::mnuSaveProposal_Click() {
  if (!session_.Commands().saveProposal) {
    return;
  }
  if (const auto target = dialogs_.AskSaveFile({"Save Proposal", kProposalFilter})) {
    if (target->extension() == ".tbl" || target->extension() == ".TBL") {
      SaveProposalTable(*target);
    } else {
      SaveProposalList(*target);
    }
  }
}

void frmVesplinScript::cmdAbout_Click() {
  about::ShowAbout(VesplinScriptAboutInfo(), dialogs_, sysInfo_, this);
}

}  // namespace scriptwindow

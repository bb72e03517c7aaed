// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/frm_vesplin_script.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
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
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdint>
#include <utility>

#include "about/frm_about.h"
#include "scriptwindow/program_title.h"
#include "scriptwindow/script_window_words.h"
#include "scriptwindow/window/entry_usage_model.h"
#include "scriptwindow/window/proposal_model.h"
#include "scriptwindow/window/savings_chart.h"
#include "scriptwindow/window/vesplin_script_about.h"
#include "windowkit/native_path.h"
#include "windowkit/utf8_text.h"

namespace scriptwindow {
namespace {

using windowkit::FromUtf8;

// Builds the script window, turns clicks, drops and setting changes into calls on commands_, and
// shows what session_ holds. The session belongs to commands_, which is also handed the window as
// its ScriptWindowView, so that showing goes through ShowAll and ShowFit. A fit is polled rather
// than awaited: ShowFitRunning starts a timer, and FitTimer_Tick shows progress until the fit has
// ended and then calls FinishFit. Cancelling or closing ends that polling early. EnableCommands
// sets the buttons and menu actions from the session, and must run after whatever changes what is
// allowed.
std::vector<std::int64_t> Savings(const std::optional<scriptjobs::ScriptUsage>& usage) {
  std::vector<std::int64_t> savings;
  // No usage gives an empty list, which the chart gets as a series without values; otherwise the
  // savings keep the order of the rows.
  if (usage) {
    savings.reserve(usage->rows.size());
    for (const scriptjobs::EntryUsageRow& row : usage->rows) {
      savings.push_back(row.saved);
    }
  }
  return savings;
}

// Within a dialog Qt makes push buttons auto-default, and Enter pressed in a field could then
// click one. Switching that off keeps Enter in the filter box from starting a command.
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

// commands_ is declared before session_, which refers into it, and it receives *this while the
// window is still being built. Nothing may be shown until CreateControls and CreateMenus have run,
// because EnableCommands dereferences both buttons and menu actions; CountAndShow therefore comes
// last.
frmVesplinScript::frmVesplinScript(dialogs::Dialogs& dialogs, gametext::ByteFileOpener openFile,
                                   about::SysInfoServices sysInfo, QWidget* parent,
                                   compressor::EncoderFactory makeEncoder)
    : QWidget(parent),
      dialogs_(dialogs),
      sysInfo_(std::move(sysInfo)),
      commands_(dialogs, *this, std::move(openFile), compressor::FitDictionaryUnlessCancelled,
                std::move(makeEncoder)),
      session_(commands_.Session()) {
  CreateControls();
  CreateMenus();
  // The box was ticked before its signal was connected, so its first state has to be handed over
  // here.
  commands_.ChooseCopy(chkSaveCopy->isChecked());
  commands_.CountAndShow();
}

// The members are destroyed first, commands_ and its session among them; the child widgets and
// models follow with the QWidget base. A child's destructor must therefore not reach into the
// session.
frmVesplinScript::~frmVesplinScript() = default;

void frmVesplinScript::CreateControls() {
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setAcceptDrops(true);
  resize(1100, 760);

  // The captions in this method use each mnemonic letter once (i, s, d, o, e and so on). A second
  // use of a letter would make Alt with that letter ambiguous, so that it no longer clicks the
  // button.
  cmdOpenImage = MakeButton(QStringLiteral("Open &image..."), this);
  cmdOpenFiles = MakeButton(QStringLiteral("Open &scripts..."), this);
  cmdOpenModules = MakeButton(QStringLiteral("Open CCScript fol&der..."), this);
  chkCodes = new QCheckBox(QStringLiteral("Control c&odes"), this);
  chkCodes->setChecked(true);
  chkCodes->setToolTip(QStringLiteral("Read [..] groups in the script as control codes"));
  auto* lblEncoding = new QLabel(QStringLiteral("&Encoding:"), this);
  cboEncoding = new QComboBox(this);
  // The order of the two items matters: SettingsShown reads index 0 as kShortest and any other
  // index as kGreedy.
  cboEncoding->addItem(FromUtf8(EncodingWords(compressor::EncoderKind::kShortest)));
  cboEncoding->addItem(FromUtf8(EncodingWords(compressor::EncoderKind::kGreedy)));
  // The buddy is what makes the label's mnemonic work: Alt+E moves the focus to the box.
  lblEncoding->setBuddy(cboEncoding);
  cmdAbout = MakeButton(QStringLiteral("Abo&ut"), this);
  lblFiles = MakePlainLabel(this);
  lblFiles->setWordWrap(true);

  auto* top = new QHBoxLayout;
  top->addWidget(cmdOpenImage);
  top->addWidget(cmdOpenFiles);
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
  // The table sees the model only through the filter, so row numbers in grdUsage are the proxy's
  // and need mapping before they are used on usageModel_.
  usageFilter_->setSourceModel(usageModel_);
  grdUsage = new QTableView(usagePanel);
  grdUsage->setModel(usageFilter_);
  grdUsage->setSortingEnabled(true);
  // Starts in dictionary order, since the code column compares by entry index.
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
  cmdSearchLonger = MakeButton(QStringLiteral("Search lon&ger"), fitPanel);
  cmdSearchLonger->setToolTip(
      QStringLiteral("Search on from the proposal shown, for some ten to "
                     "a hundred times the fit's time"));
  cmdCancel = MakeButton(QStringLiteral("&Cancel"), fitPanel);
  barFit = new QProgressBar(fitPanel);
  barFit->setRange(0, 1);
  barFit->setValue(0);
  barFit->setTextVisible(false);
  auto* fitRow = new QHBoxLayout;
  fitRow->addWidget(cmdFit);
  fitRow->addWidget(cmdFitAgain);
  fitRow->addWidget(cmdSearchLonger);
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
  // This model is given the session itself, not a set of rows as usageModel_ is, so ShowFit has to
  // tell it to refresh when the session has changed.
  proposalModel_ = new ProposalModel(session_, this);
  grdProposal = new QTableView(fitPanel);
  grdProposal->setModel(proposalModel_);
  grdProposal->verticalHeader()->hide();
  grdProposal->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  grdProposal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdProposal->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The old and new texts share the width that the other columns leave; ShowFit fits those to
  // their contents.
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
  // Keeps the user from dragging the splitter until one panel vanishes.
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
  // The chart and the refused lines share the width 3 to 2: of 1000 pixels, about 600 go to the
  // chart.
  bottom->addWidget(chart_, 3);
  bottom->addLayout(refusedLayout, 2);

  cmdSaveCompressed = MakeButton(QStringLiteral("Save co&mpressed scripts..."), this);
  cmdSaveProject = MakeButton(QStringLiteral("Save compressed pro&ject..."), this);
  cmdSaveList = MakeButton(QStringLiteral("Save proposal as &list..."), this);
  cmdSaveTable = MakeButton(QStringLiteral("Save proposal as ta&ble..."), this);
  auto* saveRow = new QHBoxLayout;
  saveRow->addWidget(cmdSaveCompressed);
  saveRow->addWidget(cmdSaveProject);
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
      {cmdOpenFiles, "cmdOpenFiles"},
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
      {cmdSearchLonger, "cmdSearchLonger"},
      {cmdCancel, "cmdCancel"},
      {barFit, "barFit"},
      {lblProgress, "lblProgress"},
      {lblSummary, "lblSummary"},
      {grdProposal, "grdProposal"},
      {chkSaveCopy, "chkSaveCopy"},
      {cmdApply, "cmdApply"},
      {cmdSaveCompressed, "cmdSaveCompressed"},
      {cmdSaveProject, "cmdSaveProject"},
      {cmdSaveList, "cmdSaveList"},
      {cmdSaveTable, "cmdSaveTable"},
      {chart_, "chart"},
  };
  // The repaint benchmark relies on these names too: it looks up cmdFit to click it and counts the
  // paints of barFit and lblProgress. A renamed bar would be counted as never repainted.
  for (const auto& [widget, name] : names) {
    widget->setObjectName(QString::fromLatin1(name));
  }

  fitTimer_ = new QTimer(this);
  // Ten polls a second, so the end of a fit is noticed about a tenth of a second late at most
  // while the event loop is free. The timer runs only from ShowFitRunning on.
  fitTimer_->setInterval(100);

  // The signals are connected after the controls have their first values, so that filling them
  // runs no command. The first addItem on cboEncoding, for example, moves its index from -1 to 0
  // and would otherwise call Settings_Change in the middle of the building.
  connect(cmdOpenImage, &QPushButton::clicked, this, [this] { commands_.OpenImage(); });
  connect(cmdOpenFiles, &QPushButton::clicked, this, [this] { commands_.OpenScriptsOrModules(); });
  connect(cmdOpenModules, &QPushButton::clicked, this, [this] { commands_.OpenModules(); });
  connect(chkCodes, &QCheckBox::toggled, this, &frmVesplinScript::Settings_Change);
  connect(cboEncoding, &QComboBox::currentIndexChanged, this, &frmVesplinScript::Settings_Change);
  connect(txtFilter, &QLineEdit::textChanged, usageFilter_, &EntryUsageFilter::SetWanted);
  connect(cmdFit, &QPushButton::clicked, this,
          [this] { ShowFitRunning(commands_.StartFit(false)); });
  connect(cmdFitAgain, &QPushButton::clicked, this,
          [this] { ShowFitRunning(commands_.StartFit(true)); });
  connect(cmdSearchLonger, &QPushButton::clicked, this,
          [this] { ShowFitRunning(commands_.StartLongerSearch()); });
  connect(cmdCancel, &QPushButton::clicked, this, &frmVesplinScript::cmdCancel_Click);
  connect(fitTimer_, &QTimer::timeout, this, &frmVesplinScript::FitTimer_Tick);
  connect(chkSaveCopy, &QCheckBox::toggled, this,
          [this](bool saveCopy) { commands_.ChooseCopy(saveCopy); });
  connect(cmdApply, &QPushButton::clicked, this, [this] { commands_.Apply(); });
  connect(cmdSaveCompressed, &QPushButton::clicked, this, [this] { commands_.SaveCompressed(); });
  connect(cmdSaveProject, &QPushButton::clicked, this,
          [this] { commands_.SaveCompressedProject(); });
  connect(cmdSaveList, &QPushButton::clicked, this, [this] { commands_.SaveProposalAsList(); });
  connect(cmdSaveTable, &QPushButton::clicked, this, [this] { commands_.SaveProposalAsTable(); });
  connect(cmdAbout, &QPushButton::clicked, this, &frmVesplinScript::cmdAbout_Click);
  // Changing which rows are kept only needs the commands enabled anew, not a whole ShowFit, which
  // would refresh the model under the user's click.
  connect(proposalModel_, &ProposalModel::KeepChanged, this, &frmVesplinScript::EnableCommands);
}

ScriptSettings frmVesplinScript::SettingsShown() const {
  return {chkCodes->isChecked(), cboEncoding->currentIndex() == 0
                                     ? compressor::EncoderKind::kShortest
                                     : compressor::EncoderKind::kGreedy};
}

// Serves both the check box and the combo box and ignores the value either signal carries: both
// controls are read again, so the commands get a complete pair of settings.
void frmVesplinScript::Settings_Change() {
  commands_.ChangeSettings(SettingsShown());
}

void frmVesplinScript::cmdAbout_Click() {
  about::ShowAbout(VesplinScriptAboutInfo(), dialogs_, sysInfo_, this);
}

void frmVesplinScript::OpenGivenFiles(const std::vector<std::filesystem::path>& files) {
  commands_.OpenGiven(files);
}

void frmVesplinScript::dragEnterEvent(QDragEnterEvent* event) {
  // A drag not accepted here brings no drop. This is where openFiles is checked; dropEvent does
  // not ask again.
  if (event->mimeData()->hasUrls() && session_.Commands().openFiles) {
    event->acceptProposedAction();
  }
}

void frmVesplinScript::dropEvent(QDropEvent* event) {
  std::vector<std::filesystem::path> files;
  // Links that are not local files are passed over: two files dropped with a web link open as two
  // files. If nothing local is left, no command runs.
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

// ---- Showing ----------------------------------------------------------------

void frmVesplinScript::ShowAll() {
  // EnableCommands is not called here because ShowFit ends with it.
  lblFiles->setText(FromUtf8(OpenFilesWords(session_)));
  ShowUsage();
  ShowFit();
}

void frmVesplinScript::ShowUsage() {
  const std::optional<scriptjobs::ScriptUsage>& usage = session_.Usage();
  // Without usage the table and the refused lines are emptied. The figures then say that there is
  // no image if no dictionary is loaded, and stay blank if one is.
  if (!usage) {
    usageModel_->SetRows({}, {});
    lblFigures->setText(session_.Dictionary() ? QString() : QString::fromUtf8(kNoImageWords));
    txtRefused->clear();
    return;
  }
  // Relies on the session holding a dictionary whenever it holds usage, and on the rows' indexes
  // belonging to that dictionary's table.
  usageModel_->SetRows(session_.Dictionary()->table, usage->rows);
  lblFigures->setText(FromUtf8(UsageFiguresWords(*usage, session_.Settings().encoding)));
  txtRefused->setPlainText(FromUtf8(RefusedLinesText(usage->refusedText)));
}

void frmVesplinScript::ShowFit() {
  // The model is refreshed first, because the column widths further down are measured from its new
  // contents.
  proposalModel_->Refresh();
  const std::optional<FinishedFit>& fit = session_.Fit();
  if (!fit) {
    lblSummary->setText(session_.Dictionary() ? QString::fromUtf8(kFitPromptWords) : QString());
    // Without a fit the chart gets the present savings and an empty second series, which also
    // clears the series of an earlier fit.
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
  // One snapshot serves the controls below, so a button and its menu action cannot disagree.
  // Saving the project is not part of the snapshot and is asked of commands_ instead. A new
  // command with both a button and a menu action needs both set here.
  const CommandStates commands = session_.Commands();
  cmdOpenImage->setEnabled(commands.openFiles);
  cmdOpenFiles->setEnabled(commands.openFiles);
  cmdOpenModules->setEnabled(commands.openFiles);
  mnuOpenImage->setEnabled(commands.openFiles);
  mnuOpenFiles->setEnabled(commands.openFiles);
  mnuOpenModules->setEnabled(commands.openFiles);
  chkCodes->setEnabled(commands.chooseCodes);
  cboEncoding->setEnabled(commands.changeSettings);
  cmdFit->setEnabled(commands.fit);
  cmdFitAgain->setEnabled(commands.fitAgain);
  cmdSearchLonger->setEnabled(commands.searchLonger);
  cmdCancel->setEnabled(commands.cancel);
  cmdApply->setEnabled(commands.apply);
  chkSaveCopy->setEnabled(commands.chooseCopy);
  cmdSaveCompressed->setEnabled(commands.saveCompressed);
  mnuSaveCompressed->setEnabled(commands.saveCompressed);
  cmdSaveProject->setEnabled(commands_.CanSaveProject());
  mnuSaveProject->setEnabled(commands_.CanSaveProject());
  cmdSaveList->setEnabled(commands.saveProposal);
  cmdSaveTable->setEnabled(commands.saveProposal);
  mnuSaveProposal->setEnabled(commands.saveProposal);
}

// ---- The fit ----------------------------------------------------------------

void frmVesplinScript::ShowFitRunning(bool started) {
  // When no fit was started, the bar and the words stay as they are.
  if (!started) {
    return;
  }
  // A range of 0 to 0 makes Qt show a moving busy bar; going back to 0 to 1 turns it into a plain
  // bar again.
  barFit->setRange(0, 0);
  lblProgress->setText(QString::fromUtf8(kFitStartingWords));
  fitTimer_->start();
  EnableCommands();
}

void frmVesplinScript::FitTimer_Tick() {
  // The fit may have gone by another way than this timer, in which case there is nothing left to
  // poll.
  if (!session_.IsFitting()) {
    fitTimer_->stop();
    return;
  }
  // A fit that has ended still counts as fitting until it is finished, so this test comes after
  // the one above. The timer stops before FinishFit: should that open a message box with an event
  // loop of its own, a further tick would otherwise enter here again.
  if (session_.FitHasEnded()) {
    fitTimer_->stop();
    barFit->setRange(0, 1);
    lblProgress->clear();
    commands_.FinishFit();
    return;
  }
  // Before the fit's first report there is no progress, and the starting words stay in place.
  if (const auto progress = session_.Progress()) {
    lblProgress->setText(FromUtf8(FitProgressLine(*progress, session_.FitCodeBytes())));
  }
}

void frmVesplinScript::cmdCancel_Click() {
  // If nothing was cancelled, the display is left alone. After a cancel no tick will tidy up
  // through FinishFit, so the timer, the bar and the words are reset here.
  if (!commands_.CancelFit()) {
    return;
  }
  fitTimer_->stop();
  barFit->setRange(0, 1);
  lblProgress->setText(QString::fromUtf8(kFitCancelledWords));
  EnableCommands();
}

void frmVesplinScript::closeEvent(QCloseEvent* event) {
  // Closing means the fit is not wanted: no question, just stop it.
  commands_.CancelFit();
  // Closing a QWidget merely hides it unless it is set to be deleted, so a running timer would go
  // on ticking. Stopping one that is not running does nothing.
  fitTimer_->stop();
  QWidget::closeEvent(event);
}

}  // namespace scriptwindow

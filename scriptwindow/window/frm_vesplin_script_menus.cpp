// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menus: their actions, keys and names, and which command each
// reaches; the buttons' twins, kept apart from the controls they mirror.
#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <utility>

#include "scriptwindow/window/frm_vesplin_script.h"
#include "scriptwindow/window/vesplin_script_help.h"

namespace scriptwindow {

// Builds the menu bar with its File and Help menus, names the actions, gives their keys the whole
// window as scope and ties each action to the command it runs. The actions are stored in members,
// so the rest of the window can reach them later, for instance to disable one along with its
// button. The work runs in a fixed order: the actions are made first, then named through a table
// of their pointers, then connected. The window must already have its layout when this runs,
// because layout() is null until one is set and the menu bar is handed to it.
void frmVesplinScript::CreateMenus() {
  auto* menus = new QMenuBar(this);
  menus->setObjectName(QStringLiteral("mnuBar"));
  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  mnuOpenImage = file->addAction(QStringLiteral("Open &image..."));
  mnuOpenImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuOpenFiles = file->addAction(QStringLiteral("Open &scripts..."));
  mnuOpenFiles->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  mnuOpenModules = file->addAction(QStringLiteral("Open CCScript &folder..."));
  file->addSeparator();
  mnuSaveCompressed = file->addAction(QStringLiteral("Save &compressed scripts..."));
  mnuSaveCompressed->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuSaveProject = file->addAction(QStringLiteral("Save compressed pro&ject..."));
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

  // The table copies the pointers as they stand, so it must come after the last action is made. An
  // action without a row here gets no object name, and findChild, which the tests use, cannot find
  // it.
  const std::pair<QAction*, const char*> names[] = {
      {mnuOpenImage, "mnuOpenImage"},
      {mnuOpenFiles, "mnuOpenFiles"},
      {mnuOpenModules, "mnuOpenModules"},
      {mnuSaveCompressed, "mnuSaveCompressed"},
      {mnuSaveProject, "mnuSaveProject"},
      {mnuSaveProposal, "mnuSaveProposal"},
      {mnuQuit, "mnuQuit"},
      {mnuHelp, "mnuHelp"},
      {mnuAbout, "mnuAbout"},
  };
  for (const auto& [action, name] : names) {
    action->setObjectName(QString::fromLatin1(name));
    // Shortcuts work wherever the focus is in the window.
    action->setShortcutContext(Qt::WindowShortcut);
    // An action added to the window itself keeps its key even where the menu bar is shown outside
    // the window or not at all.
    addAction(action);
  }

  // The lambdas drop the checked flag that triggered carries. With this as context, Qt ends the
  // connections when the window is destroyed.
  connect(mnuOpenImage, &QAction::triggered, this, [this] { commands_.OpenImage(); });
  connect(mnuOpenFiles, &QAction::triggered, this, [this] { commands_.OpenScriptsOrModules(); });
  connect(mnuOpenModules, &QAction::triggered, this, [this] { commands_.OpenModules(); });
  connect(mnuSaveCompressed, &QAction::triggered, this, [this] { commands_.SaveCompressed(); });
  connect(mnuSaveProject, &QAction::triggered, this, [this] { commands_.SaveCompressedProject(); });
  connect(mnuSaveProposal, &QAction::triggered, this, [this] { commands_.SaveProposal(); });
  connect(mnuQuit, &QAction::triggered, this, &QWidget::close);
  connect(mnuHelp, &QAction::triggered, this, [this] { ShowVesplinScriptHelp(this); });
  connect(mnuAbout, &QAction::triggered, this, &frmVesplinScript::cmdAbout_Click);
}

}  // namespace scriptwindow

// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/no_settings_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class NoSettingsFileTest : public QObject {
  Q_OBJECT

 private slots:
  void TheFileDialogsStateIsWrittenNowhere();
};

// Lists every file under `folder`, so that a new one shows.
static QStringList FilesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    files.push_back(it.next());
  }
  // Directory order is not fixed, so sorting makes two listings comparable.
  files.sort();
  return files;
}

void NoSettingsFileTest::TheFileDialogsStateIsWrittenNowhere() {
#ifdef _WIN32
  QSKIP("Windows keeps the file dialog's state in the registry");
#endif
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString program = folder.filePath(QStringLiteral("Program"));
  {
    QFile file(program);
    // The file must exist as a plain file, since that is what prevents a folder being made under
    // its name.
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  const QString userConfig =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QStringList configBefore = FilesUnder(userConfig);
  // setPath affects only QSettings objects created afterwards, so this precedes them.
  windowkit::KeepNoSettings(program);

  {
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///tmp"));
    // sync forces the write now, so that its failure shows in status().
    settings.sync();
    QVERIFY2(settings.status() != QSettings::NoError, qPrintable(settings.fileName()));
  }
  {
    // The file dialog saves its state when it goes.
    QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path());
    // The system's own dialog would bypass Qt's saving of state.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder.path());
  }
  QCOMPARE(FilesUnder(folder.path()), QStringList{program});
  QCOMPARE(FilesUnder(userConfig), configBefore);
  // The program file must still be a file, not replaced by a settings folder.
  QVERIFY(QFileInfo(program).isFile());
}

QTEST_MAIN(NoSettingsFileTest)
#include "no_settings_file_test.moc"

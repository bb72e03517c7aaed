// SPDX-License-Identifier: GPL-3.0-or-later
// How often the script window repaints while a fit runs: the window opens
// an image and a script, Fit is pressed, and every paint event of the
// window's widgets is timed until the fit is done. Prints the repaints a
// second of the busy bar and of the progress words, and the longest time
// the window went without painting anything.
// Usage: fit_repaint_benchmark IMAGE SCRIPT   (run with QT_QPA_PLATFORM=offscreen or on a display)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "scriptwindow/window/frm_vesplin_script.h"

namespace {

// Nothing is asked of a user here; a question would be a fault of the run.
class NoUser final : public dialogs::Dialogs {
 public:
  dialogs::Answer ShowMessage(const dialogs::Message& message) override {
    std::fprintf(stderr, "message: %s\n", message.text.c_str());
    return dialogs::Answer::kNo;
  }
  std::string AskText(const std::string&, const std::string&) override { return ""; }
  std::optional<std::filesystem::path> AskOpenFile(const dialogs::OpenFileRequest&) override {
    return std::nullopt;
  }
  std::vector<std::filesystem::path> AskOpenFiles(const dialogs::OpenFileRequest&) override {
    return {};
  }
  std::optional<std::filesystem::path> AskSaveFile(const dialogs::OpenFileRequest&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> AskFolder(const dialogs::FolderRequest&) override {
    return std::nullopt;
  }
  std::optional<std::string> ClipboardText() override { return std::nullopt; }
  void SetClipboardText(const std::string&) override {}
  void SetWaitPointer(bool) override {}
};

class PaintClock final : public QObject {
 public:
  explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const qint64 now = clock_.elapsed();
      const QString name = watched->objectName();
      if (name == QStringLiteral("barFit")) {
        ++barPaints_;
      } else if (name == QStringLiteral("lblProgress")) {
        ++wordPaints_;
      }
      longestGap_ = std::max(longestGap_, now - lastPaint_);
      lastPaint_ = now;
    }
    return false;
  }

  int barPaints_ = 0;
  int wordPaints_ = 0;
  qint64 lastPaint_ = 0;
  qint64 longestGap_ = 0;

 private:
  const QElapsedTimer& clock_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: fit_repaint_benchmark IMAGE SCRIPT\n");
    return 2;
  }
  NoUser user;
  scriptwindow::frmVesplinScript window(user);
  window.show();
  window.OpenGivenFiles({argv[1], argv[2]});
  QApplication::processEvents();

  QElapsedTimer clock;
  PaintClock paints(clock);
  application.installEventFilter(&paints);
  auto* fit = window.findChild<QPushButton*>(QStringLiteral("cmdFit"));
  clock.start();
  fit->click();
  while (window.IsFitting()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  std::printf(
      "fit of %.1f s: busy bar %.1f repaints/s, progress words %.1f repaints/s, longest time "
      "without a repaint %lld ms\n",
      seconds, paints.barPaints_ / seconds, paints.wordPaints_ / seconds,
      static_cast<long long>(paints.longestGap_));
  return 0;
}

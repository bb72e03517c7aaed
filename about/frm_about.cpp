// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/frm_about.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "windowkit/controls.h"
#include "windowkit/fixed_window.h"
#include "windowkit/utf8_text.h"

namespace about {
namespace {

// Builds a fixed-size modal dialog from an AboutInfo, with its labels and buttons at absolute
// pixel positions. The constructor does the set-up and ends by placing the box on the screen,
// painting adds a separator line, and ShowAbout runs the box until it closes. The
// system-information button passes the stored services, dialogs and title to StartSysInfo. The
// dialogs object is held by reference, so it must outlive the box.
constexpr QSize kClientSize(382, 237);
constexpr int kIconSize = 32;
// "&System Info..." fits its 83-pixel button at this size with the common
// sans-serif faces.
constexpr double kPointSize = 7.5;

using windowkit::MakeButton;
using windowkit::MakeLabel;

}  // namespace

frmAbout::frmAbout(const AboutInfo& info, dialogs::Dialogs& dialogs, SysInfoServices sysInfo,
                   QWidget* parent)
    : QDialog(parent, windowkit::FixedBorderFlags(Qt::Dialog)),
      dialogs_(dialogs),
      sysInfo_(std::move(sysInfo)),
      programTitle_(info.title) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About ") + info.title);
  setFixedSize(kClientSize);
  setModal(true);
  windowkit::SetPointSize(*this, kPointSize);

  const QIcon icon = info.icon.isNull() ? QApplication::windowIcon() : info.icon;
  picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setAlignment(Qt::AlignCenter);
  // The 32-pixel icon is centred in a 36-pixel square, which leaves 2 pixels on each side.
  picIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
  picIcon->setGeometry(16, 16, 36, 36);

  QFont titleFont = font();
  // With the dialog font at 7.5 points the title gets 11.25, so the dialog's size has to be set
  // before its font is read here.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  lblTitle = MakeLabel(this, "lblTitle", info.title, {70, 16, 259, 32});
  lblTitle->setFont(titleFont);
  lblVersion = MakeLabel(
      this, "lblVersion",
      QStringLiteral("Version %1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision),
      {70, 52, 259, 15});
  lblDescription = MakeLabel(this, "lblDescription", info.description, {70, 75, 259, 78});
  lblDisclaimer = MakeLabel(this, "lblDisclaimer", info.disclaimer, {17, 175, 258, 55});

  cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"), {283, 175, 84, 23});
  cmdOK->setDefault(true);
  cmdSysInfo =
      MakeButton(this, "cmdSysInfo", QStringLiteral("&System Info..."), {284, 205, 83, 23});
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  // Nothing here accepts or rejects the dialog, so the box stays open after the program starts or
  // the message is closed.
  connect(cmdSysInfo, &QPushButton::clicked, this,
          [this] { StartSysInfo(sysInfo_, dialogs_, windowkit::ToUtf8(programTitle_)); });
  cmdOK->setFocus();

  PlaceOnScreen(info.clientAreaAt);
}

void frmAbout::PlaceOnScreen(const std::optional<QPoint>& clientAreaAt) {
  // setGeometry places the client area; the frame sits around it.
  if (clientAreaAt) {
    // A point of (156, 129) makes the client area cover x 156 to 537 and y 129 to 365.
    setGeometry(QRect(*clientAreaAt, kClientSize));
    return;
  }
  // With a parent the box opens on the parent's screen, which need not be the primary one.
  windowkit::CentreOnScreen(
      *this, kClientSize,
      parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen());
}

void frmAbout::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The etched separator: a grey line over a white one.
  QPainter painter(this);
  painter.setPen(QColor(128, 128, 128));
  painter.drawLine(6, 163, 377, 163);
  // A QRect made from two points includes both corners, so this fills rows 164 and 165 from x 7 to
  // 377.
  painter.fillRect(QRect(QPoint(7, 164), QPoint(377, 165)), Qt::white);
}

void ShowAbout(const AboutInfo& info, dialogs::Dialogs& dialogs, const SysInfoServices& sysInfo,
               QWidget* parent) {
  frmAbout box(info, dialogs, sysInfo, parent);
  box.exec();
}

}  // namespace about

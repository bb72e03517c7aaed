#pragma once

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "about/sys_info.h"
#include "about/tests/support/fake_registry.h"

namespace testsupport {

// Runs `act` on the modal window of type T once it is open; `act` must close
// it.
template <typename T>
void WhenOpen(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(window);
    }
  });
  timer->start();
}

// A system without a system-information program.
inline about::SysInfoServices NoSysInfo() {
  return {std::make_shared<FakeRegistry>(), [](const std::string&) { return false; },
          [](const std::string&) { return false; }};
}

template <typename T>
T* Control(QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) {
    qFatal("no control %s", name);
  }
  return control;
}

inline QPushButton* Button(QWidget& window, const char* name) {
  return Control<QPushButton>(window, name);
}
inline QLabel* Label(QWidget& window, const char* name) {
  return Control<QLabel>(window, name);
}
inline QPlainTextEdit* TextBox(QWidget& window, const char* name) {
  return Control<QPlainTextEdit>(window, name);
}

// Shows the window and makes it the active one, so that its keys work.
inline bool ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

}  // namespace testsupport

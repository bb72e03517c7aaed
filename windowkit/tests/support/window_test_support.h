// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace testsupport {

// Runs `act` on the modal window or dialog of type T once it is open; `act`
// must close it.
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

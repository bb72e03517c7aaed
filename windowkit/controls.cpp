// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/controls.h"

#include <QLabel>
#include <QPushButton>

namespace windowkit {

// Creates labels and buttons as children of the given parent, which then owns and deletes them.
// Object names are read as Latin-1, and places are in the parent's coordinates.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Without this Qt guesses the format, and text that looks like markup would be rendered as such.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  label->setText(text);
  label->setGeometry(place);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

}  // namespace windowkit

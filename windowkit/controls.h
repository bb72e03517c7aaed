// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <Qt>

class QLabel;
class QPushButton;
class QWidget;

namespace windowkit {

// A label at its designed place: plain text, never read as markup, wrapped at
// word boundaries.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A button at its designed place; `caption` may mark its access key with "&".
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& place);

}  // namespace windowkit

// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/savings_chart.h"

#include <QPainter>
#include <algorithm>
#include <functional>

namespace scriptwindow {
namespace {

// Draws one or two sets of savings as bars on a common scale. SetSavings drops what saves nothing,
// sorts each set and asks for a repaint; paintEvent then works from the two stored vectors alone.
// As each set is sorted by itself, the bars side by side in a slot share a rank and need not
// belong to the same entry.
const QColor kBeforeColour(90, 120, 170);
const QColor kAfterColour(230, 140, 40);

// The positive savings, largest first.
std::vector<std::int64_t> LargestFirst(std::vector<std::int64_t> savings) {
  // With zero and negative values gone, the front of a sorted set that is not empty is its largest
  // value and above zero, which paintEvent divides by.
  std::erase_if(savings, [](std::int64_t saved) { return saved <= 0; });
  std::sort(savings.begin(), savings.end(), std::greater<>());
  return savings;
}

}  // namespace

SavingsChart::SavingsChart(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(110);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SavingsChart::SetSavings(std::vector<std::int64_t> before, std::vector<std::int64_t> after) {
  before_ = LargestFirst(std::move(before));
  after_ = LargestFirst(std::move(after));
  update();
}

void SavingsChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  painter.setPen(palette().mid().color());
  // A one pixel pen draws the right and bottom edges just outside the rectangle, so it is made one
  // pixel smaller to stay visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QFontMetrics metrics(font());
  const int lineHeight = metrics.height();
  painter.setPen(palette().text().color());
  const QRect titleRoom(6, 2, width() - 12, lineHeight);
  painter.drawText(titleRoom, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Bytes saved per entry, largest first"));

  // The legend, right-aligned on the title's line.
  int legendRight = width() - 6;
  // Works from right to left: each call moves legendRight past its words and its square, so the
  // first one called stands rightmost.
  const auto legend = [&](const QString& words, const QColor& colour) {
    const int wordsWidth = metrics.horizontalAdvance(words);
    painter.setPen(palette().text().color());
    painter.drawText(QRect(legendRight - wordsWidth, 2, wordsWidth, lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, words);
    legendRight -= wordsWidth + 4;
    painter.fillRect(QRect(legendRight - 10, 2 + lineHeight / 2 - 5, 10, 10), colour);
    legendRight -= 10 + 12;
  };
  if (!after_.empty()) {
    legend(QStringLiteral("proposal"), kAfterColour);
  }
  legend(QStringLiteral("image"), kBeforeColour);

  const QRect plot(6, 4 + lineHeight, width() - 12, height() - 10 - lineHeight);
  const std::size_t bars = std::max(before_.size(), after_.size());
  if (bars == 0 || plot.width() <= 0 || plot.height() <= 0) {
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No entry saves anything yet."));
    return;
  }
  const std::int64_t largest =
      std::max(before_.empty() ? 0 : before_.front(), after_.empty() ? 0 : after_.front());
  const int series = after_.empty() ? 1 : 2;
  // As many bars as there is room for, at least one pixel each.
  const std::size_t shown =
      std::min<std::size_t>(bars, static_cast<std::size_t>(plot.width() / series));
  // At a width of 360 the plot is 348 wide. Two sets with 767 bars show the 174 largest in slots
  // of 2 pixels; 20 bars get slots of 17.4.
  const double slot = static_cast<double>(plot.width()) / static_cast<double>(shown);
  const auto drawSeries = [&](const std::vector<std::int64_t>& savings, int place,
                              const QColor& colour) {
    // The gap of one pixel is left out in slots under 4 pixels, where it would eat the bar. For
    // two sets in slots of 17.4 a bar is 8.7 - 1 = 7.7 wide.
    const double barWidth = std::max(1.0, slot / series - (slot >= 4 ? 1 : 0));
    for (std::size_t at = 0; at < std::min(shown, savings.size()); ++at) {
      const double barHeight =
          static_cast<double>(savings[at]) * plot.height() / static_cast<double>(largest);
      const double x = plot.left() + static_cast<double>(at) * slot + place * slot / series;
      // QRect::bottom() is the last row inside the plot, so the lower edge of the bars is one
      // further down.
      painter.fillRect(QRectF(x, plot.bottom() + 1 - barHeight, barWidth, barHeight), colour);
    }
  };
  drawSeries(before_, 0, kBeforeColour);
  if (!after_.empty()) {
    drawSeries(after_, 1, kAfterColour);
  }
  painter.setPen(palette().text().color());
  // The scale, where the tallest bar ends, at the right where bars are low.
  const QString scale = QString::number(largest) + QStringLiteral(" bytes");
  const int scaleWidth = metrics.horizontalAdvance(scale) + 6;
  const QRect scaleRoom(plot.right() - scaleWidth - 2, plot.top() + 2, scaleWidth, lineHeight);
  // Clears the ground behind the figure, so that bars reaching this far do not run through it.
  painter.fillRect(scaleRoom, palette().base());
  painter.drawText(scaleRoom, Qt::AlignCenter, scale);
}

}  // namespace scriptwindow

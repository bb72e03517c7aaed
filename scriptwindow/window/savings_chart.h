// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

namespace scriptwindow {

// Bytes saved per entry, largest first, as bars: the image's dictionary, and
// once a fit exists the proposal's beside it in another colour. Entries that
// save nothing are left out. Drawn with QPainter alone.
class SavingsChart : public QWidget {
  Q_OBJECT

 public:
  explicit SavingsChart(QWidget* parent = nullptr);

  // Each entry's saving in any order; `after` empty: no fit to show.
  void SetSavings(std::vector<std::int64_t> before, std::vector<std::int64_t> after);

  QSize sizeHint() const override { return {360, 150}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::int64_t> before_;
  std::vector<std::int64_t> after_;
};

}  // namespace scriptwindow

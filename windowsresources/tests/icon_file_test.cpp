// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsresources/icon_file.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <array>
#include <stdexcept>

namespace windowsresources {
namespace {

// Reads a built icon file back byte by byte and checks that its directory matches the pictures it
// points to, then that sizes just out of range throw. The readers widen each byte through an
// unsigned type, since a plain char of 0x80 or more could turn negative and spoil the sum.
int Little16(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

qint64 Little32(const QByteArray& bytes, qsizetype at) {
  return Little16(bytes, at) | static_cast<qint64>(Little16(bytes, at + 2)) << 16;
}

class IconFileTest : public testing::Test {
 protected:
  // QPixmap needs a running QGuiApplication, so one is made before the first test. It keeps
  // references to argc and argv, so they are static too and outlive this call.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "icon_file_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
  }

  static QIcon RedSquare() {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
  }
};

TEST_F(IconFileTest, DirectoryDescribesOnePngPicturePerSize) {
  constexpr std::array kSizes = {16, 32, 256};
  const QByteArray file = IconFile(RedSquare(), kSizes);

  EXPECT_EQ(Little16(file, 0), 0);
  EXPECT_EQ(Little16(file, 2), 1);
  ASSERT_EQ(Little16(file, 4), 3);
  for (std::size_t at = 0; at < kSizes.size(); ++at) {
    const qsizetype entry = 6 + 16 * static_cast<qsizetype>(at);
    const int size = kSizes[at];
    // For 256 the remainder is 0, as the directory stores it; 16 and 32 stay as they are.
    EXPECT_EQ(static_cast<std::uint8_t>(file[entry]), size % 256) << size;
    EXPECT_EQ(static_cast<std::uint8_t>(file[entry + 1]), size % 256) << size;
    EXPECT_EQ(Little16(file, entry + 6), 32);
    const qint64 length = Little32(file, entry + 8);
    const qint64 offset = Little32(file, entry + 12);
    ASSERT_LE(offset + length, file.size());
    const QByteArray png = file.mid(offset, length);
    EXPECT_TRUE(png.startsWith("\x89PNG")) << size;
    const QImage picture = QImage::fromData(png, "PNG");
    EXPECT_EQ(picture.size(), QSize(size, size));
    EXPECT_EQ(picture.pixelColor(size / 2, size / 2), QColor(Qt::red)) << size;
  }
  // The third entry starts at 6 + 32 = 38, with its length at 46 and its offset at 50; their sum
  // must be the file size.
  const qint64 lastEnd = Little32(file, 6 + 32 + 8) + Little32(file, 6 + 32 + 12);
  EXPECT_EQ(lastEnd, file.size()) << "the pictures follow one another to the end";
}

TEST_F(IconFileTest, SizesTheDirectoryCannotDescribeAreRefused) {
  // The nearest values on either side of the accepted range of 1 to 256.
  for (const int size : {0, 257}) {
    const std::array sizes = {size};
    EXPECT_THROW(IconFile(RedSquare(), sizes), std::invalid_argument) << size;
  }
}

}  // namespace
}  // namespace windowsresources

// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowsresources/icon_file.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <stdexcept>

namespace windowsresources {
namespace {

// Builds the icon file in one pass over the sizes: the header and directory entries gather in one
// buffer, the PNG pictures in another, and the two are joined at the end. An entry states its
// picture's length and position, so each picture is encoded before its entry is written.
void AppendLittleEndian16(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first: 0x00012345 is written as the bytes 45 23 01 00.
void AppendLittleEndian32(QByteArray& bytes, qint64 value) {
  AppendLittleEndian16(bytes, static_cast<int>(value & 0xFFFF));
  AppendLittleEndian16(bytes, static_cast<int>((value >> 16) & 0xFFFF));
}

QByteArray Png(const QIcon& icon, int size) {
  // An icon may return a smaller pixmap than asked for, so the image is scaled to exactly the size
  // its entry states.
  const QImage image =
      icon.pixmap(size, size).toImage().scaled(size, size).convertToFormat(QImage::Format_ARGB32);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

QByteArray IconFile(const QIcon& icon, std::span<const int> sizes) {
  constexpr int kHeaderSize = 6;
  constexpr int kEntrySize = 16;
  QByteArray file;
  AppendLittleEndian16(file, 0);  // reserved
  AppendLittleEndian16(file, 1);  // an icon, not a cursor
  AppendLittleEndian16(file, static_cast<int>(sizes.size()));

  QByteArray pictures;
  // The first picture follows the whole directory: with three sizes it starts at 6 + 16 * 3 = 54.
  qint64 offset = kHeaderSize + kEntrySize * static_cast<qint64>(sizes.size());
  for (const int size : sizes) {
    if (size < 1 || size > 256) {
      throw std::invalid_argument("an icon picture is 1 to 256 pixels wide");
    }
    const QByteArray png = Png(icon, size);
    // 0 stands for 256 in the one-byte width and height.
    file.append(static_cast<char>(size & 0xFF));
    file.append(static_cast<char>(size & 0xFF));
    file.append('\0');               // no palette
    file.append('\0');               // reserved
    AppendLittleEndian16(file, 1);   // colour planes
    AppendLittleEndian16(file, 32);  // bits per pixel
    AppendLittleEndian32(file, png.size());
    AppendLittleEndian32(file, offset);
    offset += png.size();
    pictures.append(png);
  }
  return file + pictures;
}

}  // namespace windowsresources

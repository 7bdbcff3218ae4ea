#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A picture of one colour as PNG bytes, for seals and workbook pictures in tests.
inline QByteArray PngPicture(int width, int height, Qt::GlobalColor color = Qt::red) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

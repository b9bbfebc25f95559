// The two pictures the portraits hold before any sheet cell is drawn over them: papa.BMP under
// the visitor's portrait, iede.BMP under hers.
#include <QPainterPath>

#include "art/draw.h"
#include "art/drawings.h"

namespace art {

void papa(QPainter& p, QSize) {
  p.fillRect(QRectF(0, 0, 100, 180), Vertical(0, 180, {{0, Rgb(0x0a1030)}, {1, Rgb(0x2a3a6a)}}));
  Stars(p, QRectF(0, 0, 100, 120), 30, 2);
  Fill(p, Land(Curve({0, 150}, {50, 130}, {100, 150}), 180), Rgb(0x1a3030), 0);
}

void iede(QPainter& p, QSize) {
  p.fillRect(kCell, Vertical(0, 128, {{0, Rgb(0xffe8f0)}, {1, Rgb(0xf8c8dc)}}));
  Fill(p, Polygon({{40, 96}, {40, 64}, {64, 44}, {88, 64}, {88, 96}}), Rgb(0xfff8f0), 1.4);
  Fill(p, Polygon({{34, 66}, {64, 40}, {94, 66}, {88, 68}, {64, 48}, {40, 68}}), Rgb(0xe0506a), 1.4);
  QPainterPath door;
  door.addRoundedRect(QRectF(58, 76, 12, 20), 2, 2);
  Fill(p, door, Rgb(0xc08a5a), 1.2);
  QPainterPath window;
  window.addRect(QRectF(45, 68, 9, 9));
  window.addRect(QRectF(74, 68, 9, 9));
  Fill(p, window, Rgb(0xffe080), 1.2);
  p.fillRect(QRectF(0, 96, 128, 32), Rgb(0x9ad88a));
}

}  // namespace art

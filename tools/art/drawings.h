// The drawings that content/art/pictures.txt names, each a function under the name the list
// gives it, by the file that draws it; and the frames they share.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <functional>

namespace art {

// A cell of the missile and the test sheet, and her picture in the missile test: 128 x 128.
inline const QRectF kCell(0, 0, 128, 128);
// A picture item or a feeling: 256 x 256.
inline const QRectF kPicture(0, 0, 256, 256);

// Draws a sheet of `columns` x `rows` cells of `size`, row by row: `cell(column, row)` draws each
// in its own coordinates (its top left at 0, 0), clipped to it.
inline void Cells(QPainter& p, QSizeF size, int columns, int rows,
                  const std::function<void(int, int)>& cell) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      p.save();
      p.translate(size.width() * column, size.height() * row);
      p.setClipRect(QRectF(QPointF(0, 0), size));
      cell(column, row);
      p.restore();
    }
  }
}

// sheet_missile.cpp, sheet_scene.cpp, sheet_test.cpp
void missile_sheet(QPainter& p, QSize);
void scene_sheet(QPainter& p, QSize);
void test_sheet(QPainter& p, QSize);

// pictures.cpp
void picture_town(QPainter& p, QSize);
void picture_factory(QPainter& p, QSize);
void picture_sunset(QPainter& p, QSize);
void picture_enemy_skyline(QPainter& p, QSize);
void picture_secret_base(QPainter& p, QSize);
void picture_star_sky(QPainter& p, QSize);
void picture_festival(QPainter& p, QSize);
void picture_children_drawing(QPainter& p, QSize);

// feelings.cpp
void feeling_crazy(QPainter& p, QSize);
void feeling_justice(QPainter& p, QSize);
void feeling_star(QPainter& p, QSize);
void feeling_cool(QPainter& p, QSize);
void feeling_heart(QPainter& p, QSize);
void feeling_ikuji(QPainter& p, QSize);

// underlays.cpp
void papa(QPainter& p, QSize);
void iede(QPainter& p, QSize);

}  // namespace art

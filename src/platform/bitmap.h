// Bitmaps and their canvases. A canvas copies rectangles from another canvas, stretching with the
// nearest pixel; draws a bitmap; writes text in its font; draws a rectangle with its pen and brush.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

class QImage;

namespace ui {

class Bitmap;
struct LayerAccess;

class Canvas {
 public:
  explicit Canvas(Bitmap& owner) : owner_(owner) {}

  Color brushColor = clWhite;
  bool brushClear = false;
  Color penColor = clBlack;
  Font font;

  // Copies srcRect of src onto dst of this canvas, stretched with the nearest source pixel.
  void copyRect(const Rect& dst, const Canvas& src, const Rect& srcRect);
  // Draws a bitmap with its top-left corner at (x, y).
  void draw(int x, int y, const Bitmap& bitmap);
  // Writes Shift_JIS text with its top-left corner at (x, y), on the brush colour unless clear.
  void textOut(int x, int y, const std::string& sjis);
  // Fills (left, top)-(right, bottom) with the brush and outlines it with the pen; right and
  // bottom are exclusive.
  void rectangle(int left, int top, int right, int bottom);

  Color pixel(int x, int y) const;

 private:
  Bitmap& owner_;
};

class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int width() const;
  int height() const;
  bool empty() const;
  // A new size; the content is cleared to white.
  void setSize(int width, int height);
  // Loads a BMP file (UTF-8 path). Raises ui::LoadError when it cannot be read as a picture (or
  // is not a regular file); the bitmap then keeps what it held. The message names the picture by
  // shownName (UTF-8), or by the path's last part when that is empty.
  void loadFromFile(const std::string& utf8Path, const std::string& shownName = {});
  // Loads the picture a fixed name or a data file names (Shift_JIS): the file ui::PicturePath
  // finds for it, named in messages as it is written.
  void loadPicture(const std::string& sjisName);

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // Runs after every drawing on the canvas (the image showing it repaints).
  std::function<void()> OnChange;

 private:
  friend class Canvas;
  friend struct LayerAccess;
  // The image as it stands, with any deferred copy carried out.
  QImage& image();
  const QImage& image() const;
  // The image to draw on: a palette picture becomes true colour first.
  QImage& drawable();
  void changed();
  // Shows a picture read (or kept) in place of what the bitmap held.
  void show(QImage loaded);
  // A copy that covers the whole bitmap waits until its pixels are looked at (a paint, a read, a
  // further drawing): a bitmap nobody shows in between, as in a run without windows or between two
  // frames of a fast run, is not copied into at all.
  struct Deferred;
  // A drawing waits the same way until its pixels are looked at, in order behind the copy waiting
  // (a few of them at most). One that sets every pixel of a rectangle whatever was there drops the
  // drawings before it that wrote only inside that rectangle: a clock or a frame redrawn at every
  // tick in a run without windows is never drawn.
  struct Step {
    std::function<void(QImage&)> draw;
    Rect writes;  // the pixels it may change
    Rect sets;    // the pixels it sets whatever was there (none: empty)
  };
  void wait(Step step);
  // The pixels as they stand now, the drawings waiting included, made only when asked for.
  std::function<QImage()> snapshot() const;
  bool waiting() const { return deferred_ || !steps_.empty(); }
  void settle() const;
  void forget();
  // The bitmap as it is now, and the step that returns it there.
  std::function<void()> kept();

  std::unique_ptr<QImage> image_;
  mutable std::unique_ptr<Deferred> deferred_;
  // The last whole copy carried out, while the image is as that copy left it.
  mutable std::unique_ptr<Deferred> shown_;
  mutable std::vector<Step> steps_;
  Canvas canvas_;
};

}  // namespace ui

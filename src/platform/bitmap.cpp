#include "platform/bitmap.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/errors.h"
#include "platform/internal/qtsupport.h"

namespace ui {

Bitmap::Bitmap() : image_(std::make_unique<QImage>()), canvas_(*this) {}

Bitmap::Bitmap(int width, int height) : Bitmap() { setSize(width, height); }

Bitmap::~Bitmap() = default;

int Bitmap::width() const { return image_->width(); }
int Bitmap::height() const { return image_->height(); }
bool Bitmap::empty() const { return image_->isNull(); }

void Bitmap::setSize(int width, int height) {
  *image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image_->fill(Qt::white);
  changed();
}

void Bitmap::loadFromFile(const std::string& utf8Path) {
  const QString path = QString::fromStdString(utf8Path);
  const QString name = QFileInfo(path).fileName();
  if (!QFileInfo::exists(path))
    throw LoadError("Cannot open the picture file \"" + name.toStdString() + "\": it does not exist.");
  QImageReader reader(path, "bmp");
  // A header may not claim more than a sane picture's worth of memory.
  reader.setAllocationLimit(64);
  QImage loaded = reader.read();
  if (loaded.isNull())
    throw LoadError("Cannot load the picture file \"" + name.toStdString() +
                    "\": " + reader.errorString().toStdString() + ".");
  *image_ = loaded.convertToFormat(QImage::Format_RGB32);
  changed();
}

QImage& Bitmap::image() { return *image_; }
const QImage& Bitmap::image() const { return *image_; }

void Bitmap::changed() {
  if (OnChange) OnChange();
}

void Canvas::copyRect(const Rect& dst, const Canvas& src, const Rect& srcRect) {
  QImage& to = owner_.image();
  const QImage& from = src.owner_.image();
  const int dw = dst.width(), dh = dst.height();
  const int sw = srcRect.width(), sh = srcRect.height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || to.isNull() || from.isNull()) return;
  const QImage source = (&to == &from) ? from.copy() : QImage();
  const QImage& s = (&to == &from) ? source : from;
  for (int y = 0; y < dh; ++y) {
    const int ty = dst.top + y;
    if (ty < 0 || ty >= to.height()) continue;
    const int sy = srcRect.top + static_cast<int>(static_cast<long long>(y) * sh / dh);
    if (sy < 0 || sy >= s.height()) continue;
    auto* line = reinterpret_cast<QRgb*>(to.scanLine(ty));
    const auto* sline = reinterpret_cast<const QRgb*>(s.constScanLine(sy));
    for (int x = 0; x < dw; ++x) {
      const int tx = dst.left + x;
      if (tx < 0 || tx >= to.width()) continue;
      const int sx = srcRect.left + static_cast<int>(static_cast<long long>(x) * sw / dw);
      if (sx < 0 || sx >= s.width()) continue;
      line[tx] = sline[sx];
    }
  }
  owner_.changed();
}

void Canvas::draw(int x, int y, const Bitmap& bitmap) {
  if (owner_.image().isNull() || bitmap.empty()) return;
  {
    QPainter p(&owner_.image());
    p.drawImage(x, y, bitmap.image());
  }
  owner_.changed();
}

void Canvas::textOut(int x, int y, const std::string& sjis) {
  if (owner_.image().isNull()) return;
  {
    QPainter p(&owner_.image());
    const QFont f = ToQFont(font);
    p.setFont(f);
    const QString text = FromSjis(sjis);
    const QFontMetrics m(f);
    if (!brushClear) p.fillRect(QRect(x, y, m.horizontalAdvance(text), m.height()), ToQColor(brushColor));
    p.setPen(ToQColor(font.color));
    p.drawText(x, y + m.ascent(), text);
  }
  owner_.changed();
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  QImage& img = owner_.image();
  if (img.isNull() || right <= left || bottom <= top) return;
  {
    QPainter p(&img);
    if (!brushClear) p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brushColor));
    p.setPen(ToQColor(penColor));
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
  }
  owner_.changed();
}

Color Canvas::pixel(int x, int y) const {
  const QImage& img = owner_.image();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clWhite;
  return FromQColor(QColor::fromRgb(img.pixel(x, y)));
}

}  // namespace ui

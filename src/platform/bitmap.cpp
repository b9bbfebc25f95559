#include "platform/bitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <array>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/internal/filecache.h"
#include "platform/internal/picturefiles.h"
#include "platform/internal/qtsupport.h"
#include "platform/language.h"

namespace ui {

struct Bitmap::Deferred {
  // Shares the source's pixels as they were: a later drawing on the source detaches it from them.
  QImage source;
  Rect dst;
  Rect src;
  // Once carried out: the image's key as the copy left it.
  qint64 imageKey = 0;

  bool Same(const QImage& from, const Rect& d, const Rect& s) const {
    return source.cacheKey() == from.cacheKey() && d == dst && s == src;
  }
};

Bitmap::Bitmap() : image_(std::make_unique<QImage>()), canvas_(*this) {}

Bitmap::Bitmap(int width, int height) : Bitmap() { setSize(width, height); }

Bitmap::~Bitmap() = default;

int Bitmap::width() const { return image_->width(); }
int Bitmap::height() const { return image_->height(); }
bool Bitmap::empty() const { return image_->isNull(); }

void Bitmap::setSize(int width, int height) {
  forget();
  *image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image_->fill(Qt::white);
  changed();
}

namespace {

// The pictures read lately (the sheets, the portraits of the visitors on the hill, the pictures
// of items used again), shared with the bitmaps that show them until one is drawn on; up to 12 MB
// of pixels: every picture the game ships (about 9 MB), so that a long run decodes each once.
constexpr std::size_t kCachedPictureBytes = 12 << 20;

std::size_t PictureBytes(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

// The message of a picture that cannot be read; name is the picture's name as the game gives it.
[[noreturn]] void CannotLoad(const std::string& name, const std::string& why) {
  throw LoadError(Fill(TU("絵のファイル「%1」を読み込めません：%2。"), {name, why}));
}

QImage ReadPicture(const std::string& utf8Path, const std::string& name) {
  // Only a regular file is read, and its opening never waits (a FIFO named like a picture).
  InputFile file(utf8Path);
  if (!file.isOpen()) CannotOpenPicture(name, file.failure());
  QFile device;
  if (!device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    CannotOpenPicture(name, device.errorString().toStdString());
  QImageReader reader(&device, "bmp");
  // Only the BMP reader reads it: the reader does not load every other format's plugin to ask
  // whether the file is theirs (a picture file is a BMP file, or fails to load).
  reader.setAutoDetectImageFormat(false);
  // A header may not claim more than a sane picture's worth of memory.
  reader.setAllocationLimit(64);
  QImage loaded = reader.read();
  if (loaded.isNull()) CannotLoad(name, reader.errorString().toStdString());
  // A palette picture stays one byte a pixel (the sheets are copied from, never drawn on); any
  // other becomes true colour.
  return loaded.format() == QImage::Format_Indexed8 ? loaded : loaded.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void Bitmap::loadFromFile(const std::string& utf8Path, const std::string& shownName) {
  static FileCache<QImage> pictures(kCachedPictureBytes, &PictureBytes);
  const std::string name =
      shownName.empty() ? QFileInfo(QString::fromStdString(utf8Path)).fileName().toStdString() : shownName;
  QImage loaded = pictures.Get(utf8Path, [&] { return ReadPicture(utf8Path, name); });
  forget();
  *image_ = std::move(loaded);
  changed();
}

void Bitmap::loadPicture(const std::string& sjisName) {
  loadFromFile(PicturePath(sjisName), PictureName(sjisName));
}

std::function<void()> Bitmap::kept() {
  auto copy = [](const std::unique_ptr<Deferred>& d) {
    return d ? std::make_shared<Deferred>(*d) : std::shared_ptr<Deferred>();
  };
  return [this, image = *image_, deferred = copy(deferred_), shown = copy(shown_), brush = canvas_.brushColor,
          clear = canvas_.brushClear, pen = canvas_.penColor, font = canvas_.font] {
    *image_ = image;
    deferred_ = deferred ? std::make_unique<Deferred>(*deferred) : nullptr;
    shown_ = shown ? std::make_unique<Deferred>(*shown) : nullptr;
    canvas_.brushColor = brush;
    canvas_.brushClear = clear;
    canvas_.penColor = pen;
    canvas_.font = font;
  };
}

QImage& Bitmap::image() {
  settle();
  return *image_;
}

const QImage& Bitmap::image() const {
  settle();
  return *image_;
}

namespace {

// Drawing may bring colours the palette lacks: the first drawing makes a bitmap true colour, with
// the same pixels.
void MakeTrueColour(QImage& image) {
  if (image.format() != QImage::Format_RGB32 && !image.isNull())
    image = image.convertToFormat(QImage::Format_RGB32);
}

bool CopyPixels(QImage& to, const QImage& s, const Rect& dst, const Rect& srcRect);

}  // namespace

QImage& Bitmap::drawable() {
  settle();
  MakeTrueColour(*image_);
  return *image_;
}

void Bitmap::settle() const {
  if (!deferred_) return;
  std::unique_ptr<Deferred> copy = std::move(deferred_);
  MakeTrueColour(*image_);
  CopyPixels(*image_, copy->source, copy->dst, copy->src);
  copy->imageKey = image_->cacheKey();
  shown_ = std::move(copy);
}

void Bitmap::forget() {
  deferred_.reset();
  shown_.reset();
}

void Bitmap::changed() {
  if (OnChange) OnChange();
}

namespace {

// The nearest source pixel of each target pixel along one axis, as the stretch copy takes it:
// target offset i of n shows source offset i * sourceLength / n. Only the offsets whose target and
// source both lie inside their bitmaps are copied; they form one run, [first, last).
struct Axis {
  std::vector<int> source;
  int first = 0;
  int last = 0;
};

Axis MapAxis(int targetStart, int n, int targetSize, int sourceStart, int sourceLength, int sourceSize) {
  Axis a;
  a.source.resize(static_cast<std::size_t>(n));
  // Stepped, with no division per pixel: the source offset advances by whole quotients and the
  // remainders carry.
  const int step = sourceLength / n;
  const int rest = sourceLength % n;
  int at = 0, carry = 0;
  for (int i = 0; i < n; ++i) {
    a.source[static_cast<std::size_t>(i)] = sourceStart + at;
    at += step;
    carry += rest;
    if (carry >= n) {
      ++at;
      carry -= n;
    }
  }
  const auto inside = [&](int i) {
    const int t = targetStart + i, s = a.source[static_cast<std::size_t>(i)];
    return t >= 0 && t < targetSize && s >= 0 && s < sourceSize;
  };
  // Both the target and the source offsets grow with i, so the copied offsets are one run.
  while (a.first < n && !inside(a.first)) ++a.first;
  a.last = a.first;
  while (a.last < n && inside(a.last)) ++a.last;
  return a;
}

// The 256 colours a palette picture's bytes stand for, as its conversion to true colour takes
// them: a picture without a palette is grey, entries past the palette's end are black.
QRgb PaletteColour(const QImage& image, int index) {
  const int n = image.colorCount();
  if (n == 0) return qRgb(index, index, index);
  return index < n ? image.color(index) | 0xff000000u : qRgb(0, 0, 0);
}

std::array<QRgb, 256> Palette(const QImage& image) {
  std::array<QRgb, 256> colours;
  const QList<QRgb> table = image.colorTable();
  for (int i = 0; i < 256; ++i)
    colours[static_cast<std::size_t>(i)] = table.isEmpty()    ? qRgb(i, i, i)
                                           : i < table.size() ? table[i] | 0xff000000u
                                                              : qRgb(0, 0, 0);
  return colours;
}

}  // namespace

namespace {

// Copies srcRect of s onto dst of the true-colour image to; whether a pixel changed.
bool CopyPixels(QImage& to, const QImage& s, const Rect& dst, const Rect& srcRect) {
  const int dw = dst.width(), dh = dst.height();
  const int sw = srcRect.width();
  const Axis xs = MapAxis(dst.left, dw, to.width(), srcRect.left, sw, s.width());
  const Axis ys = MapAxis(dst.top, dh, to.height(), srcRect.top, srcRect.height(), s.height());
  if (xs.first >= xs.last || ys.first >= ys.last) return false;

  const bool indexed = s.format() == QImage::Format_Indexed8;
  const std::array<QRgb, 256> palette = indexed ? Palette(s) : std::array<QRgb, 256>{};
  const auto width = static_cast<std::size_t>(xs.last - xs.first);
  const int* const columns = xs.source.data() + xs.first;
  uchar* const toBits = to.bits();
  const qsizetype toStride = to.bytesPerLine();
  const uchar* const fromBits = s.constBits();
  const qsizetype fromStride = s.bytesPerLine();
  bool differs = false;
  QRgb changed = 0;
  for (int y = ys.first; y < ys.last; ++y) {
    auto* target = reinterpret_cast<QRgb*>(toBits + (dst.top + y) * toStride) + dst.left + xs.first;
    const uchar* line = fromBits + ys.source[static_cast<std::size_t>(y)] * fromStride;
    const auto* from32 = reinterpret_cast<const QRgb*>(line);
    if (!indexed && sw == dw) {
      // The same width: the source row as it is.
      if (std::memcmp(target, from32 + columns[0], width * sizeof(QRgb)) != 0) {
        std::memcpy(target, from32 + columns[0], width * sizeof(QRgb));
        differs = true;
      }
    } else if (indexed && sw == dw) {
      const uchar* from8 = line + columns[0];
      for (std::size_t i = 0; i < width; ++i) {
        const QRgb v = palette[from8[i]];
        changed |= target[i] ^ v;
        target[i] = v;
      }
    } else if (indexed) {
      for (std::size_t i = 0; i < width; ++i) {
        const QRgb v = palette[line[columns[i]]];
        changed |= target[i] ^ v;
        target[i] = v;
      }
    } else {
      for (std::size_t i = 0; i < width; ++i) {
        const QRgb v = from32[columns[i]];
        changed |= target[i] ^ v;
        target[i] = v;
      }
    }
  }
  return differs || changed != 0;
}

// Whether a copy onto dst of a width x height bitmap writes every one of its pixels.
bool CoversWhole(const Rect& dst, int width, int height, const Rect& srcRect, const QImage& from) {
  return dst == Rect{0, 0, width, height} && srcRect.left >= 0 && srcRect.top >= 0 &&
         srcRect.right <= from.width() && srcRect.bottom <= from.height();
}

}  // namespace

void Canvas::copyRect(const Rect& dst, const Canvas& src, const Rect& srcRect) {
  if (dst.width() <= 0 || dst.height() <= 0 || srcRect.width() <= 0 || srcRect.height() <= 0 ||
      owner_.empty() || src.owner_.empty())
    return;
  const QImage& from = src.owner_.image();
  if (&src.owner_ != &owner_ && CoversWhole(dst, owner_.width(), owner_.height(), srcRect, from)) {
    // Only a copy that changes a pixel repaints the picture: the copy waiting, or the one the
    // picture shows untouched since, again changes none.
    const bool again = owner_.deferred_ ? owner_.deferred_->Same(from, dst, srcRect)
                                        : owner_.shown_ && owner_.shown_->Same(from, dst, srcRect) &&
                                              owner_.shown_->imageKey == owner_.image_->cacheKey();
    if (again) return;
    owner_.deferred_ = std::make_unique<Bitmap::Deferred>(Bitmap::Deferred{from, dst, srcRect, 0});
    owner_.changed();
    return;
  }
  QImage& to = owner_.drawable();
  const QImage source = (&to == &from) ? from.copy() : QImage();
  if (CopyPixels(to, (&to == &from) ? source : from, dst, srcRect)) owner_.changed();
}

void Canvas::draw(int x, int y, const Bitmap& bitmap) {
  if (owner_.image().isNull() || bitmap.empty()) return;
  {
    QPainter p(&owner_.drawable());
    p.drawImage(x, y, bitmap.image());
  }
  owner_.changed();
}

void Canvas::textOut(int x, int y, const std::string& sjis) {
  if (owner_.image().isNull()) return;
  {
    QPainter p(&owner_.drawable());
    const QFont& f = ToQFont(font);
    p.setFont(f);
    const QString text = FromGame(sjis);
    const QFontMetrics m(f);
    if (!brushClear) p.fillRect(QRect(x, y, m.horizontalAdvance(text), m.height()), ToQColor(brushColor));
    p.setPen(ToQColor(font.color));
    p.drawText(x, y + m.ascent(), text);
  }
  owner_.changed();
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  if (owner_.image().isNull() || right <= left || bottom <= top) return;
  {
    QPainter p(&owner_.drawable());
    if (!brushClear) p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brushColor));
    p.setPen(ToQColor(penColor));
    p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
  }
  owner_.changed();
}

Color Canvas::pixel(int x, int y) const {
  const QImage& img = owner_.image();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clWhite;
  if (img.format() == QImage::Format_Indexed8)
    return FromQColor(QColor::fromRgb(PaletteColour(img, img.constScanLine(y)[x])));
  return FromQColor(QColor::fromRgb(img.pixel(x, y)));
}

}  // namespace ui

#include "platform/bitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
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

FileCache<QImage>& Pictures() {
  static FileCache<QImage> pictures(kCachedPictureBytes, &PictureBytes);
  return pictures;
}

}  // namespace

void Bitmap::loadFromFile(const std::string& utf8Path, const std::string& shownName) {
  const std::string name =
      shownName.empty() ? QFileInfo(QString::fromStdString(utf8Path)).fileName().toStdString() : shownName;
  show(Pictures().Get(utf8Path, [&] { return ReadPicture(utf8Path, name); }));
}

void Bitmap::loadPicture(const std::string& sjisName) {
  // A name written as its file is named is that file while the file lies there: the picture kept
  // from it, unchanged since, needs no look-up of the name.
  if (std::optional<QImage> kept = Pictures().Kept(PicturePathAsWritten(sjisName))) {
    show(std::move(*kept));
    return;
  }
  loadFromFile(PicturePath(sjisName), PictureName(sjisName));
}

void Bitmap::show(QImage loaded) {
  forget();
  *image_ = std::move(loaded);
  changed();
}

std::function<void()> Bitmap::kept() {
  settle();
  auto copy = [](const std::unique_ptr<Deferred>& d) {
    return d ? std::make_shared<Deferred>(*d) : std::shared_ptr<Deferred>();
  };
  return [this, image = *image_, deferred = copy(deferred_), shown = copy(shown_), brush = canvas_.brushColor,
          clear = canvas_.brushClear, pen = canvas_.penColor, font = canvas_.font] {
    *image_ = image;
    deferred_ = deferred ? std::make_unique<Deferred>(*deferred) : nullptr;
    shown_ = shown ? std::make_unique<Deferred>(*shown) : nullptr;
    steps_.clear();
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
  if (deferred_) {
    std::unique_ptr<Deferred> copy = std::move(deferred_);
    MakeTrueColour(*image_);
    CopyPixels(*image_, copy->source, copy->dst, copy->src);
    copy->imageKey = image_->cacheKey();
    shown_ = std::move(copy);
  }
  if (steps_.empty()) return;
  // A step drawn now may look at this bitmap again (a copy onto itself): the list is taken first.
  const std::vector<Step> steps = std::move(steps_);
  steps_.clear();
  for (const Step& step : steps) {
    MakeTrueColour(*image_);
    step.draw(*image_);
  }
}

namespace {

// The drawings that may wait on one bitmap; the next one carries them out first.
constexpr std::size_t kMostWaiting = 16;

Rect Meet(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool Empty(const Rect& r) { return r.width() <= 0 || r.height() <= 0; }

bool Inside(const Rect& inner, const Rect& outer) {
  return Empty(inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                          inner.bottom <= outer.bottom);
}

}  // namespace

void Bitmap::wait(Step step) {
  const Rect all{0, 0, width(), height()};
  step.writes = Meet(step.writes, all);
  step.sets = Meet(step.sets, all);
  if (!Empty(step.sets) && step.sets == all) {
    // What waited is drawn over, and so is the copy the picture showed.
    deferred_.reset();
    shown_.reset();
    steps_.clear();
  } else if (!Empty(step.sets)) {
    // Sound past any drawing between: one reads only the pixels under itself, except a copy onto
    // the picture itself, before which everything waiting is drawn.
    for (auto at = steps_.end(); at != steps_.begin();) {
      --at;
      if (Inside(at->writes, step.sets)) at = steps_.erase(at);
    }
  }
  if (steps_.size() >= kMostWaiting) settle();
  steps_.push_back(std::move(step));
  changed();
}

std::function<QImage()> Bitmap::snapshot() const {
  if (!waiting()) return [image = *image_] { return image; };
  std::shared_ptr<const Deferred> copy = deferred_ ? std::make_shared<Deferred>(*deferred_) : nullptr;
  return [image = *image_, copy, steps = steps_] {
    QImage out = image;
    if (copy) {
      MakeTrueColour(out);
      CopyPixels(out, copy->source, copy->dst, copy->src);
    }
    for (const Step& step : steps) {
      MakeTrueColour(out);
      step.draw(out);
    }
    return out;
  };
}

void Bitmap::forget() {
  deferred_.reset();
  shown_.reset();
  steps_.clear();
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
    const bool again = owner_.deferred_ ? owner_.steps_.empty() && owner_.deferred_->Same(from, dst, srcRect)
                                        : owner_.steps_.empty() && owner_.shown_ &&
                                              owner_.shown_->Same(from, dst, srcRect) &&
                                              owner_.shown_->imageKey == owner_.image_->cacheKey();
    if (again) return;
    owner_.steps_.clear();
    owner_.deferred_ = std::make_unique<Bitmap::Deferred>(Bitmap::Deferred{from, dst, srcRect, 0});
    owner_.changed();
    return;
  }
  // A copy onto part of the picture waits too: it repaints, whether or not it will change a pixel.
  if (&src.owner_ == &owner_) {
    owner_.wait({[dst, srcRect](QImage& to) { CopyPixels(to, to.copy(), dst, srcRect); }, dst, {}});
    return;
  }
  // Every pixel of the target is copied from the source where the source holds all of its part.
  const bool sourceWhole = srcRect.left >= 0 && srcRect.top >= 0 && srcRect.right <= src.owner_.width() &&
                           srcRect.bottom <= src.owner_.height();
  owner_.wait(
      {[source = src.owner_.snapshot(), dst, srcRect](QImage& to) { CopyPixels(to, source(), dst, srcRect); },
       dst, sourceWhole ? dst : Rect{}});
}

void Canvas::draw(int x, int y, const Bitmap& bitmap) {
  if (owner_.empty() || bitmap.empty()) return;
  // An opaque picture sets the pixels it lies on; one with see-through pixels mixes with them.
  const bool opaque = bitmap.waiting() || !bitmap.image_->hasAlphaChannel();
  const Rect at{x, y, x + bitmap.width(), y + bitmap.height()};
  owner_.wait({[x, y, source = bitmap.snapshot()](QImage& to) {
                 QPainter p(&to);
                 p.drawImage(x, y, source());
               },
               at, opaque ? at : Rect{}});
}

void Canvas::textOut(int x, int y, const std::string& sjis) {
  if (owner_.empty()) return;
  // The letters' edges mix with what is under them, and may reach past the text's box.
  owner_.wait({[x, y, sjis, face = font, clear = brushClear, brush = brushColor](QImage& to) {
                 QPainter p(&to);
                 const QFont& f = ToQFont(face);
                 p.setFont(f);
                 const QString text = FromGame(sjis);
                 const QFontMetrics m(f);
                 if (!clear) p.fillRect(QRect(x, y, m.horizontalAdvance(text), m.height()), ToQColor(brush));
                 p.setPen(ToQColor(face.color));
                 p.drawText(x, y + m.ascent(), text);
               },
               {0, 0, owner_.width(), owner_.height()},
               {}});
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  if (owner_.empty() || right <= left || bottom <= top) return;
  // Filled, it sets its pixels, the fill and its outline whatever was under them.
  const Rect box{left, top, right, bottom};
  owner_.wait({[box, clear = brushClear, brush = brushColor, pen = penColor](QImage& to) {
                 QPainter p(&to);
                 const QRect r(box.left, box.top, box.width(), box.height());
                 if (!clear) p.fillRect(r, ToQColor(brush));
                 p.setPen(ToQColor(pen));
                 p.drawRect(r.adjusted(0, 0, -1, -1));
               },
               box, brushClear ? Rect{} : box});
}

Color Canvas::pixel(int x, int y) const {
  const QImage& img = owner_.image();
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clWhite;
  if (img.format() == QImage::Format_Indexed8)
    return FromQColor(QColor::fromRgb(PaletteColour(img, img.constScanLine(y)[x])));
  return FromQColor(QColor::fromRgb(img.pixel(x, y)));
}

}  // namespace ui

// Renders the game's icon, an SVG drawing, into PNG pictures of the sizes desktops ask for.
//
//   mkicon ICON.svg OUTDIR SIZE...     writes OUTDIR/rako-SIZE.png for each SIZE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: mkicon ICON.svg OUTDIR SIZE...\n");
    return 2;
  }
  // The renderer needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "mkicon: cannot read the drawing %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      svg.render(&p);
    }
    const QString path = QString("%1/rako-%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "mkicon: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}

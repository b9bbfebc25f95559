// The toolkit's own floor: a bare Qt 6 program with the game's four windows, about sixty stock
// controls in the game's fonts, and six timers, the 100 ms one repainting 13 gauges and 12 labels
// at every tick. It starts as the game does (the main window, then the title window shown modally
// at its first activation; its second button closes it), so bench/measure can time both the same
// way and compare.
//
// With --bare, the lighter floor: the same four windows, timers and title window (what its first
// drawing shows), and of the main window's controls only a label in each of its two faces.
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

namespace {

QFont Font(const char* family, int px, bool bold = true) {
  QFont f(QString::fromUtf8(family));
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

QLabel* AddLabel(QWidget* parent, int x, int y, int w, int h, const char* text, const QFont& font) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QPushButton* AddButton(QWidget* parent, int x, int y, int w, int h, const char* text, const QFont& font) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setGeometry(x, y, w, h);
  b->setFont(font);
  return b;
}

QProgressBar* AddGauge(QWidget* parent, int x, int y, int w, int h, Qt::Orientation o = Qt::Horizontal) {
  auto* g = new QProgressBar(parent);
  g->setGeometry(x, y, w, h);
  g->setOrientation(o);
  g->setTextVisible(false);
  g->setRange(0, 100);
  g->setValue(50);
  return g;
}

QFrame* AddFrame(QWidget* parent, int x, int y, int w, int h) {
  auto* f = new QFrame(parent);
  f->setGeometry(x, y, w, h);
  f->setFrameShape(QFrame::Box);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool bare = QApplication::arguments().contains(QStringLiteral("--bare"));
  const QFont gothic13 = Font("IPAGothic", 13);
  const QFont gothic15 = Font("IPAGothic", 15);
  const QFont gothic21 = Font("IPAGothic", 21);

  // The main window: pictures, 31 labels, 13 gauges, a list and 11 buttons.
  QWidget main;
  main.setWindowTitle(QStringLiteral("Form1"));
  main.move(194, 134);
  main.setFixedSize(504, 430);
  main.setFont(Font("IPAPGothic", 12, false));
  std::vector<QProgressBar*> gauges;
  std::vector<QLabel*> numbers;
  if (bare) {
    AddLabel(&main, 240, 4, 125, 37, "名前", Font("IPAGothic", 16));
    AddLabel(&main, 364, 0, 137, 17, "終了", Font("IPAPGothic", 12, false));
  } else {
    AddFrame(&main, 134, 0, 102, 182);
    AddFrame(&main, 0, 0, 130, 130);
    AddLabel(&main, 0, 184, 365, 65, "会話", Font("IPAGothic", 17))->setWordWrap(true);
    AddLabel(&main, 0, 252, 313, 49, "アイテムアバウト", gothic15)->setWordWrap(true);
    AddLabel(&main, 0, 132, 125, 49, "状況", Font("IPAGothic", 15, false))->setWordWrap(true);
    AddLabel(&main, 240, 4, 125, 37, "名前", Font("IPAGothic", 16))->setWordWrap(true);
    AddLabel(&main, 240, 44, 121, 129, "経歴", gothic13)->setWordWrap(true);
    AddLabel(&main, 340, 232, 21, 21, "▼", Font("IPAGothic", 21, false))->hide();
    AddLabel(&main, 316, 252, 45, 25, "使う", gothic21)->hide();
    struct Named {
      int x, y, w;
      const char* text;
    };
    for (const Named& n :
         {Named{20, 304, 41, "生命力"}, Named{172, 384, 85, "なかよし回路"}, Named{20, 336, 41, "凶暴性"},
          Named{4, 352, 57, "放射能率"}, Named{20, 368, 41, "哀しみ"}, Named{212, 336, 41, "優しさ"},
          Named{172, 320, 85, "いくじなし率"}, Named{212, 352, 41, "妖精力"}, Named{20, 384, 41, "占星学"},
          Named{224, 368, 29, "友情"}, Named{32, 320, 29, "正義"}, Named{48, 400, 13, "悪"},
          Named{212, 400, 43, "ざせつ"}})
      AddLabel(&main, n.x, n.y, n.w, 13, n.text, gothic13);
    for (const Named& n : {Named{0, 416, 30, "強さ"}, Named{80, 416, 49, "精密性"},
                           Named{176, 416, 30, "健康"}, Named{256, 416, 15, "心"}})
      AddLabel(&main, n.x, n.y, n.w, 15, n.text, gothic15);
    AddLabel(&main, 320, 411, 49, 21, "exp.", gothic21);
    AddLabel(&main, 440, 410, 37, 21, "lv.", gothic21);

    // What the 100 ms timer repaints: 13 gauges and 12 labels (the four values, experience, level,
    // and six more of the texts).
    for (const QPoint& at : {QPoint(68, 320), QPoint(68, 336), QPoint(68, 352), QPoint(260, 352),
                             QPoint(68, 368), QPoint(260, 320), QPoint(260, 336), QPoint(68, 384),
                             QPoint(260, 368), QPoint(260, 384), QPoint(68, 400), QPoint(260, 400)})
      gauges.push_back(AddGauge(&main, at.x(), at.y(), 101, 13));
    gauges.push_back(AddGauge(&main, 68, 304, 293, 13));
    for (const QRect& r : {QRect(36, 416, 37, 15), QRect(129, 416, 40, 15), QRect(209, 416, 40, 15),
                           QRect(273, 416, 40, 15), QRect(368, 411, 61, 22), QRect(472, 409, 25, 22)}) {
      QLabel* l =
          AddLabel(&main, r.x(), r.y(), r.width(), r.height(), "0000", r.height() > 15 ? gothic21 : gothic15);
      l->setAlignment(Qt::AlignRight | Qt::AlignTop);
      numbers.push_back(l);
    }
    // Six more where the game's hidden countdown lies, so that no two overlap.
    for (int i = 0; i < 6; ++i)
      numbers.push_back(
          AddLabel(&main, 364 + 68 * (i % 2), 380 + 10 * (i / 2), 66, 10, "", Font("IPAGothic", 10)));

    auto* list = new QListWidget(&main);
    list->setGeometry(364, 32, 137, 301);
    list->setFont(Font("IPAGothic", 12));
    const QFont training = Font("IPAGothic", 12);
    AddButton(&main, 364, 336, 33, 42, "核", training);
    AddButton(&main, 396, 336, 33, 42, "研究", training);
    AddButton(&main, 428, 336, 33, 42, "修理", training);
    for (int i = 0; i < 7; ++i)
      AddButton(&main, 528 + 64 * (i % 2), 248 + 32 * (i / 2), 61, 29, "exp_up", main.font());
    AddButton(&main, 364, 0, 137, 17, "終了", gothic13);
  }

  // The title window: four labels, three buttons and the name box; the second button closes it.
  QDialog title(&main);
  title.setWindowTitle(QStringLiteral("ラコ"));
  title.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  title.move(271, 140);
  title.setFixedSize(326, 261);
  title.setStyleSheet(QStringLiteral("QDialog { background: black; }"));
  const QFont pop19 = Font("RocknRoll One", 19, false);
  const QFont pop21 = Font("RocknRoll One", 21, false);
  for (QLabel* l : {AddLabel(&title, 8, 140, 294, 21, "みさいる君の名前を教えてちょ", pop21),
                    AddLabel(&title, -8, 168, 342, 19, "（全角文字でいれてね＆初期化時のみ）", pop19),
                    AddLabel(&title, 15, 232, 210, 21, "ブルームガード", pop21),
                    AddLabel(&title, 231, 212, 96, 48, "ラコ", Font("RocknRoll One", 48, false))})
    l->setStyleSheet(QStringLiteral("color: magenta;"));
  AddButton(&title, 4, 4, 321, 57, "続き（ｐｏｒｏｍｉ）", pop19);
  QPushButton* start = AddButton(&title, 4, 68, 321, 33, "初期化＆スタート（タキオン）", pop19);
  AddButton(&title, 4, 100, 321, 33, "宇宙の果てへ（ｑｕｉｔ）", pop19);
  auto* name = new QLineEdit(QStringLiteral("ぴぴぴ"), &title);
  name->setGeometry(8, 192, 221, 35);
  name->setFont(Font("RocknRoll One", 27, false));
  QObject::connect(start, &QPushButton::clicked, &title, &QDialog::accept);

  // The picture window and the test window, made at start and hidden.
  QWidget picture;
  picture.setWindowTitle(QStringLiteral("Form3"));
  picture.setFixedSize(467, 301);
  AddFrame(&picture, 4, 4, 256, 256);
  AddLabel(&picture, 264, 52, 197, 209, "", gothic13)->setWordWrap(true);
  AddLabel(&picture, 264, 4, 197, 41, "", Font("IPAGothic", 16));
  AddButton(&picture, 368, 264, 97, 33, "閉じる", gothic13);
  QWidget test;
  test.setWindowTitle(QStringLiteral("ミサイル実験"));
  test.resize(383, 394);
  AddFrame(&test, 259, 0, 102, 182);
  AddFrame(&test, 0, 0, 258, 258);
  AddLabel(&test, 0, 260, 253, 101, "会話", Font("IPAGothic", 17))->setWordWrap(true);
  AddGauge(&test, 364, -4, 5, 313, Qt::Vertical);
  AddGauge(&test, 370, 0, 5, 309, Qt::Vertical);
  for (int i = 0; i < 5; ++i) AddLabel(&test, 56 * i, 368, 51, 24, "強さ", gothic21);
  AddButton(&test, 260, 184, 101, 177, "発射", gothic21);

  // Six timers at the game's intervals; the 100 ms one gives every gauge and number a new value.
  std::array<QTimer, 6> timers;
  const std::array<int, 6> intervals = {1000, 100, 5000, 600, 5000, 600};
  int tick = 0;
  for (std::size_t i = 0; i < timers.size(); ++i) {
    timers[i].setInterval(intervals[i]);
    timers[i].start();
  }
  QObject::connect(&timers[1], &QTimer::timeout, [&] {
    ++tick;
    for (std::size_t g = 0; g < gauges.size(); ++g)
      gauges[g]->setValue((tick + 7 * static_cast<int>(g)) % 101);
    for (std::size_t n = 0; n < numbers.size(); ++n) numbers[n]->setNum(tick * 3 + static_cast<int>(n));
  });

  main.show();
  QTimer::singleShot(0, [&] { title.exec(); });
  return app.exec();
}

// The layer's behaviours that the game relies on: one clock for all timers, the error box, the
// edit box's byte limit, the list box, the stretch copy, the generator and Shift_JIS text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/button.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/gametext.h"
#include "platform/gauge.h"
#include "platform/internal/access.h"
#include "platform/internal/qtsupport.h"
#include "platform/language.h"
#include "platform/listbox.h"
#include "platform/pause.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "platform/timer.h"
#include "support/layer_fixture.h"

namespace {

using PlatformTest = LayerTest;

// Due ticks fire in time order, ties in creation order, each timer at its own pace.
TEST_F(PlatformTest, VirtualClockFiresDueTicksInTimeOrder) {
  std::vector<std::string> log;
  ui::Timer fast(100, true), slow(250, true);
  fast.OnTimer = [&] { log.push_back("f" + std::to_string(ui::Clock::Now())); };
  slow.OnTimer = [&] { log.push_back("s" + std::to_string(ui::Clock::Now())); };
  ui::Clock::Advance(500);
  EXPECT_EQ(log, (std::vector<std::string>{"f100", "f200", "s250", "f300", "f400", "f500", "s500"}));
}

// Changing the interval restarts the timer from now; a disabled timer never fires.
TEST_F(PlatformTest, IntervalChangeRestartsAndDisabledTimersStayQuiet) {
  int ticks = 0, never = 0;
  ui::Timer t(600, true), off(100, false);
  t.OnTimer = [&] { ++ticks; };
  off.OnTimer = [&] { ++never; };
  ui::Clock::Advance(500);
  t.setInterval(100);  // restarts at 500: due at 600, 700, ...
  ui::Clock::Advance(250);
  EXPECT_EQ(ticks, 2);
  t.setInterval(100);  // the same interval: no restart, still due at 800
  ui::Clock::Advance(50);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(never, 0);
  t.setEnabled(false);
  ui::Clock::Advance(1000);
  EXPECT_EQ(ticks, 3);
}

// The firing order follows every change a handler makes: a timer destroyed by its own handler
// fires no more, one disabled by another's skips its tie and is due one interval from its new
// start, and one that changes its own interval while it runs is due that interval from then.
TEST_F(PlatformTest, FiringOrderFollowsTheHandlersChanges) {
  std::vector<std::string> log;
  auto a = std::make_unique<ui::Timer>(100, true);
  ui::Timer b(250, true), c(100, true);
  const auto note = [&](const char* name) { log.push_back(name + std::to_string(ui::Clock::Now())); };
  a->OnTimer = [&] {
    note("a");
    if (ui::Clock::Now() == 200) a.reset();
  };
  b.OnTimer = [&] {
    note("b");
    if (ui::Clock::Now() == 250) c.setEnabled(false);
    if (ui::Clock::Now() == 500) c.setEnabled(true);
  };
  c.OnTimer = [&] {
    note("c");
    if (ui::Clock::Now() == 100) c.setInterval(150);
  };
  ui::Clock::Advance(800);
  EXPECT_EQ(log, (std::vector<std::string>{"a100", "c100", "a200", "b250", "b500", "c650", "b750", "c800"}));
  EXPECT_EQ(ui::Clock::NextDue(), 950);
}

// A handler that lets time pass (as a modal box does) sees the other timers fire, never its own.
TEST_F(PlatformTest, TicksNeverOverlapButOthersFireInsideAHandler) {
  int outer = 0, inner = 0, depth = 0, maxDepth = 0;
  ui::Timer a(100, true), b(30, true);
  a.OnTimer = [&] {
    ++outer;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (outer == 1) ui::Clock::Advance(300);
    --depth;
  };
  b.OnTimer = [&] { ++inner; };
  ui::Clock::Advance(100);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(outer, 1);  // a was running for the whole nested wait
  EXPECT_GE(inner, 9);
}

// The blocking pause fires nothing, and a late timer fires once afterwards, with no burst.
TEST_F(PlatformTest, PauseFiresNothingAndLeavesNoBurst) {
  int ticks = 0;
  ui::Timer t(100, true);
  t.OnTimer = [&] { ++ticks; };
  ui::Pause(900);
  EXPECT_EQ(ticks, 0);
  ui::Clock::Advance(0);
  EXPECT_EQ(ticks, 1);
  ui::Clock::Advance(99);
  EXPECT_EQ(ticks, 1);
  ui::Clock::Advance(1);
  EXPECT_EQ(ticks, 2);
}

// On the real clock, timers keep firing inside a modal window's nested loop.
TEST_F(PlatformTest, RealTimersFireInsideAModalLoop) {
  ui::Clock::Start(ui::Pacing::Paced);
  PlainForm modal;
  int ticks = 0;
  ui::Timer t(10, true);
  t.OnTimer = [&] { ++ticks; };
  QTimer::singleShot(300, [&] { modal.close(); });
  modal.showModal();
  EXPECT_FALSE(modal.visible());
  EXPECT_GE(ticks, 5);
}

// A failure leaving a handler is shown in the error box, captioned with the title; the program
// goes on.
TEST_F(PlatformTest, FailureInAHandlerReachesTheErrorBox) {
  ui::SetApplicationTitle(SJ("ラコ"));
  PlainForm form;
  ui::Button b(form, 0, 0, 50, 20, "x");
  int after = 0;
  b.OnClick = [&] { throw ui::InOutError("item.dat: \"abc\" is not a valid number"); };
  b.click();
  b.OnClick = [&] { ++after; };
  b.click();
  ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_EQ(ui::Dialogs().errors[0], "item.dat: \"abc\" is not a valid number");
  EXPECT_EQ(ui::Dialogs().captions[0], SJ("ラコ"));
  EXPECT_EQ(after, 1);
}

// The edit box holds at most its limit in Shift_JIS bytes, and nothing Shift_JIS cannot hold.
TEST_F(PlatformTest, EditBoxKeepsItsByteLimit) {
  PlainForm form;
  ui::Edit e(form, 0, 0, 100, 20, "");
  e.setMaxBytes(12);
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"ぴぴぴぴぴ", true},  // 10 bytes
                        {"ab", true},          // 12
                        {"c", false},          // 13 would pass the limit
                        {"", true}};
  for (const Case& c : cases) EXPECT_EQ(e.type(c.typed), c.accepted) << c.typed;
  EXPECT_EQ(e.text(), SJ("ぴぴぴぴぴab"));

  ui::Edit f(form, 0, 30, 100, 20, "");
  f.setMaxBytes(12);
  EXPECT_FALSE(f.type("😀"));  // no Shift_JIS form
  EXPECT_TRUE(f.type("ラコ"));
  EXPECT_FALSE(f.type("ラコラコラ"));  // 14 bytes in all
  EXPECT_EQ(f.text(), SJ("ラコ"));
}

// The list box's selection moves before its mouse-down runs; a press below the rows moves nothing.
TEST_F(PlatformTest, ListBoxPressSeesTheMovedSelection) {
  PlainForm form;
  ui::ListBox l(form, 0, 0, 100, 80);
  l.add(SJ("燃料"));
  l.add(SJ("部品"));
  std::vector<int> seen;
  l.OnMouseDown = [&](ui::MouseButton) { seen.push_back(l.itemIndex()); };
  EXPECT_EQ(l.itemIndex(), -1);
  l.press(-1);
  l.press(1, ui::MouseButton::Right);
  l.press(-1);
  l.remove(1);
  l.setItemIndex(-1);
  EXPECT_EQ(seen, (std::vector<int>{-1, 1, 1}));
  EXPECT_EQ(l.itemIndex(), -1);
  EXPECT_EQ(l.count(), 1);
  EXPECT_EQ(l.item(0), SJ("燃料"));
}

// The pixels of ink in a list's rows (inside its frame): those that differ from their pixel row's
// right end, where no text reaches (a selected row is filled across).
int InkIn(const ui::ListBox& list) {
  const QImage image = static_cast<QListWidget*>(ui::LayerAccess::widget(list))->viewport()->grab().toImage();
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != image.pixel(image.width() - 1, y);
  return ink;
}

// In every language of letters a list row shows an accented capital whole: "Échap" (as the list of
// the controls names it, in 16-pixel rows of 12-pixel text) has the ink of "Echap" and its accent
// besides, none of it cut off by the row's top.
TEST_F(PlatformTest, ListBoxRowShowsAnAccentedCapitalWhole) {
  for (const ui::LanguageRow& row : ui::Language::Table()) {
    const ui::Language language = ui::Language::Named(row.code);
    if (language.isJapanese()) continue;
    SCOPED_TRACE(row.code);
    ui::SetLanguage(language);
    PlainForm form;
    ui::ListBox accented(form, 0, 0, 100, 40), plain(form, 0, 50, 100, 40);
    for (ui::ListBox* l : {&accented, &plain}) {
      l->setFont(ui::GothicFont(12, true));
      l->setRowHeight(16);
    }
    accented.add(ui::GameFromUtf8("Échap"));
    plain.add(ui::GameFromUtf8("Echap"));
    form.show();
    // The acute accent of a 12-pixel capital is a few pixels of ink.
    // The accent's ink, as the font draws it with room all round.
    const auto drawn = [](const QString& text) {
      QImage image(100, 40, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter p(&image);
      p.setFont(ui::ToQFont(ui::GothicFont(12, true)));
      p.setPen(Qt::black);
      p.drawText(QPoint(2, 20), text);
      p.end();
      int ink = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
      return ink;
    };
    const int accent = drawn(QStringLiteral("Échap")) - drawn(QStringLiteral("Echap"));
    ASSERT_GT(accent, 0);
    EXPECT_EQ(InkIn(accented) - InkIn(plain), accent);
  }
  ui::SetLanguage(ui::Language::Japanese());
}

TEST_F(PlatformTest, GaugeKeepsProgressWithinRange) {
  PlainForm form;
  ui::Gauge g(form, 0, 0, 100, 10);
  for (auto [set, shown] : {std::pair{130, 100}, {-5, 0}, {42, 42}}) {
    g.setProgress(set);
    EXPECT_EQ(g.progress(), shown);
  }
}

// The stretch copy takes the nearest source pixel: an enlargement repeats pixels, a 120 x 120
// inset shown on 128 x 128 repeats every 15th column and row.
TEST_F(PlatformTest, StretchCopyTakesTheNearestSourcePixel) {
  ui::Bitmap src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      src.canvas().brushColor = ui::Rgb(x * 60, y * 60, 7);
      src.canvas().penColor = src.canvas().brushColor;
      src.canvas().rectangle(x, y, x + 1, y + 1);
    }
  ui::Bitmap dst(8, 8);
  dst.canvas().copyRect({0, 0, 8, 8}, src.canvas(), {0, 0, 4, 4});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.canvas().pixel(x, y), ui::Rgb(x / 2 * 60, y / 2 * 60, 7));

  ui::Bitmap sheet(128, 128);
  for (int x = 0; x < 128; ++x) {
    sheet.canvas().brushColor = sheet.canvas().penColor = ui::Rgb(x, 0, 0);
    sheet.canvas().rectangle(x, 0, x + 1, 128);
  }
  ui::Bitmap view(128, 128);
  view.canvas().copyRect({0, 0, 128, 128}, sheet.canvas(), {4, 4, 124, 124});
  for (int x : {0, 14, 15, 16, 127})
    EXPECT_EQ(view.canvas().pixel(x, 64), ui::Rgb(4 + x * 120 / 128, 0, 0)) << x;
}

// A rectangle fills with the brush and outlines with the pen; one larger than the bitmap shows
// the outline only along the top and left edges.
TEST_F(PlatformTest, RectangleLargerThanTheBitmapOutlinesTopAndLeft) {
  ui::Bitmap b(100, 50);
  b.canvas().brushColor = ui::clBtnFace;
  b.canvas().penColor = ui::clBlack;
  b.canvas().rectangle(0, 0, 200, 200);
  EXPECT_EQ(b.canvas().pixel(0, 20), ui::clBlack);
  EXPECT_EQ(b.canvas().pixel(50, 0), ui::clBlack);
  EXPECT_EQ(b.canvas().pixel(99, 49), ui::clBtnFace);
  EXPECT_EQ(b.canvas().pixel(50, 25), ui::clBtnFace);
}

TEST_F(PlatformTest, MissingOrBrokenPictureRaisesTheLoadError) {
  ui::Bitmap b(3, 3);
  EXPECT_THROW(b.loadFromFile("/nonexistent/papa.BMP"), ui::LoadError);
  EXPECT_EQ(b.width(), 3);  // keeps what it held
}

// The generator is reproducible from a seed, stays in range and reaches every value.
TEST_F(PlatformTest, GeneratorIsReproducibleAndCoversItsRange) {
  ui::SeedRandom(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(ui::Random(1000));
  ui::SeedRandom(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ui::Random(1000), first[static_cast<std::size_t>(i)]);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    const int r = ui::Random(11);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 11);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 11u);
  EXPECT_EQ(ui::Random(1), 0);
  EXPECT_EQ(ui::Random(0), 0);
}

// Shift_JIS uses the Windows table.
TEST_F(PlatformTest, ShiftJisUsesTheWindowsTable) {
  EXPECT_EQ(ui::SjisFromUtf8("ラコ"), std::string("\x83\x89\x83\x52"));
  EXPECT_EQ(ui::Utf8FromSjis(std::string("\x81\x60")), "～");
  EXPECT_EQ(ui::Utf8FromSjis(std::string("\x5c\x7e")), "\\~");
  EXPECT_EQ(ui::Utf8FromSjis(ui::SjisFromUtf8("ダナエ国････")), "ダナエ国････");
  EXPECT_FALSE(ui::SjisCanHold("😀"));
  EXPECT_EQ(ui::SjisLength("ぴぴぴ"), 6u);
}

// Each text converts on its own, as with a fresh converter: what one text leaves behind (a lone
// lead byte at its end, an invalid byte, a character Shift_JIS cannot hold) never reaches the next.
TEST_F(PlatformTest, EachTextConvertsOnItsOwn) {
  struct Case {
    const char* name;
    std::string before;
    std::string text;
    std::string utf8;
  };
  const Case cases[] = {
      // Merged with the lead byte, A0 would make "あ"; alone it is no character.
      {"lone lead byte before", "A\x82", "\xa0", "\x1a"},
      {"lone lead byte dropped at the end", "\x82", "\x82", ""},
      {"invalid byte before", "\xff", "\x83\x89\x83\x52", "ラコ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Utf8FromSjis(c.before);
    EXPECT_EQ(ui::Utf8FromSjis(c.text), c.utf8);
  }
  ui::SjisFromUtf8("😀");
  EXPECT_EQ(ui::SjisFromUtf8("ラコ"), "\x83\x89\x83\x52");
  EXPECT_FALSE(ui::SjisExact("😀"));
  EXPECT_EQ(ui::SjisExact("ラコ"), std::string("\x83\x89\x83\x52"));
}

}  // namespace

#include <QFontInfo>

#include "platform/application.h"

namespace {

// Every font name of the layout is shown in an installed Japanese (or monospace) font, never in
// fontconfig's Latin fallback.
TEST_F(PlatformTest, WindowsFontNamesMapToInstalledFonts) {
  const std::pair<const char*, const char*> cases[] = {{"ＭＳ ゴシック", "IPAGothic"},
                                                       {"ＭＳ Ｐゴシック", "IPAPGothic"},
                                                       {"ＦＡ ポップＢ", "RocknRoll One"},
                                                       {"Modern", "IPAGothic"}};
  for (auto [windows, installed] : cases) {
    ui::Font f;
    f.name = windows;
    f.height = 21;
    const QFontInfo info(ui::ToQFont(f));
    EXPECT_EQ(info.family().toStdString(), installed) << windows;
    EXPECT_EQ(info.pixelSize(), 21) << windows;
  }
  ui::Font points;
  points.points = 16;
  EXPECT_EQ(points.pixelHeight(), 21);  // 16 points at 96 dots per inch
}

}  // namespace

#include <csignal>

#include "platform/wavemix.h"

namespace {

// Opening the audio device leaves SIGINT and SIGTERM alone, so the program can still be stopped.
TEST_F(PlatformTest, TheMixerLeavesTheStopSignalsAlone) {
  ui::WaveMix mixer;
  mixer.HasDevice();  // the device's opening has ended
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction now {};
    ASSERT_EQ(sigaction(sig, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << sig;
  }
}

}  // namespace

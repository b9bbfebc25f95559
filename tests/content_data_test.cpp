// The game's data files as the build ships them: every picture a row names exists, every gift is
// an item, gifts reach every item kind, only test lines ask for a shot, every level offers a way
// out of cowardice, visitors have portraits of their own, every text fits its label in the
// game's font, and each language's set differs from the Japanese in its texts only.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/datafiles.h"
#include "game/itemkinds.h"
#include "game/rules/missiletest_rules.h"
#include "game/state.h"
#include "platform/graphics.h"
#include "platform/language.h"
#include "support/content_files.h"
#include "support/shipped_data.h"

namespace {

TEST_F(ShippedData, EveryVisitorSpeaksAndGivesItemsThatExist) {
  for (int r : VisitorRows()) {
    const tchar& v = Visitor(r);
    SCOPED_TRACE("visitor row " + std::to_string(r) + " " + U(v.name));
    EXPECT_FALSE(v.name.empty());
    EXPECT_FALSE(v.about.empty());
    ExpectBitmap({v.cg.c_str(), 100, 180, false});
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(v.lines[static_cast<std::size_t>(k)].empty()) << "line " << k;
      const std::uint8_t gift = v.gifts[static_cast<std::size_t>(k)];
      if (gift == kNoGift) continue;
      EXPECT_FALSE(itemTable[gift].name.empty())
          << "gift " << k << " is item " << int{gift} << ", which has no name";
      // Only the last visitor's test gift ends the raising: the end item comes to a missile that
      // has passed every level, and to no one by chance.
      if (itemTable[gift].kind == kEndKind) {
        EXPECT_TRUE(r == kVisitorRows - 1 && k == 5) << "gift " << k;
      }
    }
  }
  EXPECT_TRUE(charTable[kVisitorRows].name.empty()) << "rows 52 to 246 never come";
}

// A line that offers something hands it over: "これ、あげる" with no item would be a broken promise.
TEST_F(ShippedData, EveryLineThatOffersSomethingGivesIt) {
  static const char* const kOffers[] = {"あげ",     "やるよ", "持っていけ", "持っていき", "受け取",
                                        "贈り物",   "渡す",   "お巻き",     "持ってきた", "どうぞ",
                                        "これ、",   "これは", "、いるかい", "余ってた",   "使えないけど",
                                        "いいもの", "お届け", "あなたに。", "支給品",     "拾い物"};
  int offers = 0;
  ForEachLineHolding(kOffers, [&](int r, int k, const std::string& line) {
    ++offers;
    EXPECT_NE(Visitor(r).gifts[static_cast<std::size_t>(k)], kNoGift)
        << "row " << r << " line " << k << " 「" << line << "」 gives nothing";
  });
  EXPECT_GT(offers, 30);
}

TEST_F(ShippedData, ItemsHaveUniqueNamesKnownKindsAndPicturesThatExist) {
  std::set<std::string> names;
  int items = 0, pictureItems = 0;
  std::set<int> pictureRows;
  for (const titem& item : itemTable) {
    if (item.name.empty()) continue;
    ++items;
    SCOPED_TRACE(U(item.name));
    EXPECT_TRUE(names.insert(item.name).second) << "two items of this name";
    EXPECT_FALSE(item.about.empty());
    EXPECT_NE(FamilyOf(item.kind), ItemFamily::inert) << "kind " << item.kind;
    if (item.kind != kPictureKind) continue;
    ++pictureItems;
    ASSERT_GE(item.value, 0);
    ASSERT_LT(item.value, kTableRows);
    const tpic& pic = picTable[static_cast<std::size_t>(item.value)];
    EXPECT_FALSE(pic.name.empty());
    EXPECT_FALSE(pic.about.empty());
    ExpectBitmap({pic.file.c_str(), 256, 256, false});
    EXPECT_TRUE(pictureRows.insert(item.value).second) << "two picture items show picture row " << item.value;
  }
  EXPECT_GE(items, 60);
  EXPECT_GE(pictureItems, 8);
  // Every picture has a picture of its own.
  std::set<std::string> files;
  for (int row : pictureRows) EXPECT_TRUE(files.insert(picTable[static_cast<std::size_t>(row)].file).second);
}

// Visitors' gifts reach every item kind, so a player meets each effect in play: the visitors of
// the levels a game passes through (1 to 6), not those of level 0, whom only a missile whose
// experience went below -100 meets. Frustration's own kind was once given at level 0 alone.
TEST_F(ShippedData, GiftsReachEveryItemKindInNormalPlay) {
  std::set<int> reached;
  for (int r = 0; r < kVisitorRows; ++r)
    for (int k = 1; k <= 5; ++k) {
      const std::uint8_t gift = Visitor(r).gifts[static_cast<std::size_t>(k)];
      if (gift != kNoGift) reached.insert(itemTable[gift].kind);
    }
  for (const ItemKindRange& range : kItemKinds)
    for (int kind = range.first; kind <= range.last; ++kind)
      EXPECT_EQ(reached.count(kind), 1u) << "no visitor of levels 1 to 6 gives an item of kind " << kind;
}

// A line that asks for a shot is a fifth line with a gift, the only kind that opens the test
// window: "最終試験、がんばって！" with no gift would promise a test that never comes.
TEST_F(ShippedData, OnlyTheTestLineAsksForAShot) {
  static const char* const kAsks[] = {"試験", "の的", "的を", "的に", "撃って", "ねらって"};
  ForEachLineHolding(kAsks, [](int r, int k, const std::string& line) {
    EXPECT_TRUE(k == 5 && Visitor(r).gifts[5] != kNoGift)
        << "row " << r << " " << U(Visitor(r).name) << " line " << k << " 「" << line << "」 asks for a shot";
  });
}

// Every failed test makes her more cowardly, and only items bring いくじなし率 down again, so at
// every level some visitor hands over an item that lowers it: a weak or cowardly missile is never
// left without a way back to a test she can pass.
TEST_F(ShippedData, EveryLevelOffersAWayOutOfCowardice) {
  struct Level {
    const char* name;
    std::vector<int> rows;
  };
  auto range = [](int from, int to) {
    std::vector<int> rows;
    for (int r = from; r <= to; ++r) rows.push_back(r);
    return rows;
  };
  std::vector<int> levelZero = range(kLevelZeroFirst, kTableRows - 1);
  levelZero.push_back(0);
  const Level levels[] = {{"1", range(0, 10)},  {"2", range(11, 20)}, {"3", range(21, 30)},
                          {"4", range(31, 40)}, {"5", range(41, 50)}, {"6 and up", {kVisitorRows - 1}},
                          {"0", levelZero}};
  for (const Level& level : levels) {
    bool wayOut = false;
    for (int r : level.rows)
      for (int k = 1; k <= 5; ++k) {
        const std::uint8_t gift = Visitor(r).gifts[static_cast<std::size_t>(k)];
        if (gift == kNoGift) continue;
        const titem& item = itemTable[gift];
        for (const KindEffect& e : EffectsOfKind(item.kind))
          if (e.stat == kIkuji && e.direction * item.value < 0) wayOut = true;
      }
    EXPECT_TRUE(wayOut) << "no visitor of level " << level.name << " gives an item that lowers いくじなし率";
  }
}

// No gift takes her experience below -199, where the level byte wraps round to 255 and only the
// last visitor, whose test cannot then be passed, comes. A row's visitors come at one level, so
// the experience a gift is used at is at least the lowest of that level.
TEST_F(ShippedData, NoGiftTakesHerExperienceToTheLevelThatWraps) {
  auto lowestExperience = [](int row) {
    if (row >= kLevelZeroFirst || row == 0) return -199;  // row 0 comes at level 0 as well
    const int level = row == kVisitorRows - 1 ? 6 : (row - 1) / 10 + 1;
    return level == 1 ? -99 : (level - 1) * 100;
  };
  for (int r : VisitorRows())
    for (int k = 1; k <= 5; ++k) {
      const std::uint8_t gift = Visitor(r).gifts[static_cast<std::size_t>(k)];
      if (gift == kNoGift) continue;
      const titem& item = itemTable[gift];
      if (FamilyOf(item.kind) != ItemFamily::experience || item.value >= 0) continue;
      EXPECT_GE(lowestExperience(r) + item.value, -199) << U(item.name) << " from row " << r;
    }
}

// Share of the pixels of two portraits that differ by more than a little.
double PortraitDifference(const QImage& a, const QImage& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24)
        ++differ;
    }
  return static_cast<double>(differ) / (a.width() * a.height());
}

// Visitors look like themselves: at least 40 different portraits among the rows of levels 1 and
// up, and the level-0 visitors each a portrait of their own. Two portraits that differ in less
// than a tenth of their pixels count as one.
TEST_F(ShippedData, VisitorsHavePortraitsOfTheirOwn) {
  std::vector<std::pair<int, QImage>> portraits;
  for (int r : VisitorRows()) {
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(Visitor(r).cg)), "BMP")) << Visitor(r).cg;
    portraits.emplace_back(r, image.convertToFormat(QImage::Format_RGB32));
  }
  std::vector<const QImage*> kinds;  // one of each different portrait of rows 0 to 51
  for (const auto& [row, image] : portraits) {
    bool seen = false;
    for (const auto& [other, otherImage] : portraits) {
      if (other == row) break;
      if (PortraitDifference(image, otherImage) < 0.1) {
        seen = true;
        EXPECT_LT(row, kLevelZeroFirst) << "level-0 row " << row << " looks like row " << other;
        break;
      }
    }
    if (!seen && row < kVisitorRows) kinds.push_back(&image);
  }
  EXPECT_GE(kinds.size(), 40u);
}

// Share of the backdrop's pixels (the top 40 rows, and the 14 columns at each side below them)
// that differ by more than a little between two portraits.
double BackdropDifference(const QImage& a, const QImage& b) {
  int differ = 0, counted = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (y >= 40 && x >= 14 && x < a.width() - 14) continue;
      ++counted;
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24)
        ++differ;
    }
  return static_cast<double>(differ) / counted;
}

// Visitors who come at the same level stand before scenery of their own: the backdrop above and
// beside the figure differs in at least a quarter of its pixels between any two of them, as the
// bakery differs from the church.
TEST_F(ShippedData, VisitorsOfALevelHaveBackdropsOfTheirOwn) {
  struct Level {
    const char* name;
    int from, to;
  };
  const Level levels[] = {{"1", 0, 10},  {"2", 11, 20}, {"3", 21, 30},
                          {"4", 31, 40}, {"5", 41, 50}, {"0", kLevelZeroFirst, kTableRows - 1}};
  for (const Level& level : levels) {
    std::vector<std::pair<int, QImage>> backdrops;
    for (int r = level.from; r <= level.to; ++r) {
      QImage image;
      ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(Visitor(r).cg)), "BMP")) << Visitor(r).cg;
      backdrops.emplace_back(r, image.convertToFormat(QImage::Format_RGB32));
    }
    double closest = 1;
    for (size_t i = 0; i < backdrops.size(); ++i)
      for (size_t j = i + 1; j < backdrops.size(); ++j) {
        const double d = BackdropDifference(backdrops[i].second, backdrops[j].second);
        closest = std::min(closest, d);
        EXPECT_GE(d, 0.5) << "level " << level.name << ": " << Visitor(backdrops[i].first).cg << " and "
                          << Visitor(backdrops[j].first).cg << " stand before the same backdrop";
      }
    std::printf("level %s: the closest two backdrops differ in %.0f%% of their pixels\n", level.name,
                100 * closest);
  }
}

// The fonts of the layout as the game shows them in its language: "ＭＳ ゴシック" stands for
// IPAGothic, with the Latin face before it in English.
QFont GameFont(int pixels, bool bold) {
  QFont f;
  QStringList families;
  for (const std::string& family : ui::ShownFamilies(ui::GothicFont(pixels, bold)))
    families << QString::fromStdString(family);
  f.setFamilies(families);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferMatch);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// Lines a text takes in a word-wrapped label of `width` pixels, laid out as the game's labels do.
int WrappedLines(const std::string& utf8, const QFont& font, int width) {
  QTextLayout layout(QString::fromStdString(utf8), font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return lines;
}

struct LabelBox {
  const char* name;
  int width, height, pixels;
  // Whole lines that show: a label gives each line one character height.
  int Lines() const { return height / pixels; }
};

// Every text fits the label the game shows it in, measured with the fonts each language shows,
// the lines that carry a name as the game writes them.
TEST_F(ShippedData, TextsFitTheirLabels) {
  ASSERT_EQ(QFontInfo(GameFont(12, true)).family(), QStringLiteral("IPAGothic"))
      << "the game's font is not installed";
  // The item list: 137 pixels less its 2-pixel frame on each side, the 14-pixel scroll bar it
  // grows past 25 entries, and the 3-pixel text margin on each side of an entry.
  constexpr int kItemNameWidth = 137 - 4 - 14 - 6;
  const LabelBox itemabout{"itemabout", 313, 49, 15}, picName{"pic_name_l", 197, 41, 19},
      picAbout{"pic_about_l", 197, 209, 15}, charName{"char_name", 125, 37, 16},
      charAbout{"char_about", 121, 129, 13}, kaiwa{"kaiwa", 365, 65, 17},
      testKaiwa{"the test's kaiwa", 253, 101, 17};
  auto fits = [](const LabelBox& box, const std::string& sjis) {
    const std::string text = U(sjis);
    const int lines = WrappedLines(text, GameFont(box.pixels, true), box.width);
    EXPECT_LE(lines, box.Lines()) << box.name << ": 「" << text << "」 takes " << lines << " lines";
    // A label's first line has room above its baseline for a full-width character: in a language
    // in letters, an accent on a capital that rises higher ("É") is cut off at the label's top edge.
    if (text.empty() || ui::CurrentLanguage().isJapanese()) return;
    const QFontMetrics m(GameFont(box.pixels, true));
    const int ink = -m.tightBoundingRect(QString::fromStdString(text).left(1)).top();
    EXPECT_LE(ink, -m.tightBoundingRect(QStringLiteral("国")).top())
        << box.name << ": 「" << text << "」 starts above the label";
  };
  for (const ui::Language language : Languages()) {
    UseLanguage(language);
    SCOPED_TRACE(language.code());
    ASSERT_EQ(QFontInfo(GameFont(12, true)).family().toStdString(),
              ui::ShownFamilies(ui::GothicFont(12, true))[0])
        << "the game's font in this language is not installed";
    const QFontMetrics itemFont(GameFont(12, true));
    for (const titem& item : itemTable) {
      if (item.name.empty()) continue;
      EXPECT_LE(itemFont.horizontalAdvance(QString::fromStdString(U(item.name))), kItemNameWidth)
          << "item_l: " << U(item.name);
      fits(itemabout, item.about);
      // The longer of the two lines a gift is handed over with.
      fits(kaiwa, ui::Fill(TX("%1は既に持っているので入手しなかった"), {item.name}));
    }
    for (const tpic& pic : picTable) {
      if (pic.name.empty()) continue;
      fits(picName, pic.name);
      fits(picAbout, pic.about);
    }
    const trako missile{};
    for (int r : VisitorRows()) {
      const tchar& v = Visitor(r);
      fits(charName, v.name);
      fits(charAbout, v.about);
      for (int k = 1; k <= 5; ++k) fits(kaiwa, ui::Spoken(v.name, v.lines[static_cast<std::size_t>(k)]));
      // The lines of the test window that carry the visitor's name: the hit, with the most damage
      // the layout has room for, and every verdict.
      fits(testKaiwa, rules::Fire(missile, v, 100, 9990).said);
      std::uint8_t passed = 0;
      for (int draw = 0; draw < 48; ++draw) {
        trako judged = missile;
        fits(testKaiwa, rules::AfterTheShot(rules::stepMissed, judged, passed, v)->said);
      }
    }
  }
}

// Each language's set is the Japanese one in other words: the same rows, kinds, amounts,
// pictures, gifts and portraits, a text wherever the Japanese has one and none where it has none,
// and items of the same name only where the Japanese names them alike (the item list finds an
// item by its name), so a save and a recording mean the same game in every language.
TEST_F(ShippedData, EachLanguagesSetDiffersFromTheJapaneseInItsTextsOnly) {
  const auto items = itemTable;
  const auto pictures = picTable;
  const auto visitors = charTable;
  for (const ui::Language language : Languages()) {
    if (language.isJapanese()) continue;
    SCOPED_TRACE(language.code());
    UseLanguage(language);
    auto sameShape = [](const std::string& japanese, const std::string& english, const std::string& what) {
      EXPECT_EQ(japanese.empty(), english.empty())
          << what << ": 「" << U(japanese) << "」 / \"" << U(english) << "\"";
    };
    for (std::size_t r = 0; r < kTableRows; ++r) {
      const std::string row = " of row " + std::to_string(r);
      const titem &ja = items[r], &en = itemTable[r];
      sameShape(ja.name, en.name, "item name" + row);
      sameShape(ja.about, en.about, "item about" + row);
      EXPECT_EQ(ja.kind, en.kind) << "item kind" << row;
      EXPECT_EQ(ja.value, en.value) << "item value" << row;
      for (std::size_t other = 0; other < r; ++other)
        EXPECT_EQ(ja.name == items[other].name, en.name == itemTable[other].name)
            << "items " << other << " and " << r << " are named alike in one language only: \"" << U(en.name)
            << "\"";

      sameShape(pictures[r].name, picTable[r].name, "picture name" + row);
      sameShape(pictures[r].about, picTable[r].about, "picture about" + row);
      EXPECT_EQ(pictures[r].file, picTable[r].file) << "picture file" << row;

      const tchar &jv = visitors[r], &ev = charTable[r];
      sameShape(jv.name, ev.name, "visitor name" + row);
      sameShape(jv.about, ev.about, "visitor about" + row);
      EXPECT_EQ(jv.cg, ev.cg) << "visitor portrait" << row;
      for (std::size_t k = 1; k <= 5; ++k) {
        sameShape(jv.lines[k], ev.lines[k], "visitor line " + std::to_string(k) + row);
        EXPECT_EQ(jv.gifts[k], ev.gifts[k]) << "visitor gift " << k << row;
      }
    }
  }
}

// Nothing of another language's set is left in Japanese.
TEST_F(ShippedData, NoOtherSetHoldsJapanese) {
  for (const ui::Language language : Languages()) {
    if (language.isJapanese()) continue;
    SCOPED_TRACE(language.code());
    UseLanguage(language);
    auto english = [](const std::string& text, const std::string& what) {
      EXPECT_FALSE(HoldsJapanese(text)) << what << ": " << U(text);
    };
    for (std::size_t r = 0; r < kTableRows; ++r) {
      const std::string row = " of row " + std::to_string(r);
      english(itemTable[r].name, "item name" + row);
      english(itemTable[r].about, "item about" + row);
      english(picTable[r].name, "picture name" + row);
      english(picTable[r].about, "picture about" + row);
      english(charTable[r].name, "visitor name" + row);
      english(charTable[r].about, "visitor about" + row);
      for (std::size_t k = 1; k <= 5; ++k)
        english(charTable[r].lines[k], "visitor line " + std::to_string(k) + row);
    }
  }
}

// A language with a fallback has translated every text of the content: none of its texts is its
// fallback's (which mkdat takes for a missing line), but for the visitors' names, which keep their
// English, and a text with no letter in it ("......").
TEST_F(ShippedData, EachSetWithAFallbackIsTranslatedWhole) {
  const auto hasLetter = [](const std::string& utf8) {
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  for (const ui::Language language : Languages()) {
    const char* fallback = language.row().fallback;
    if (!fallback) continue;
    SCOPED_TRACE(language.code());
    UseLanguage(ui::Language::Named(fallback));
    const auto items = itemTable;
    const auto pictures = picTable;
    const auto visitors = charTable;
    UseLanguage(language);
    const auto translated = [&](const std::string& own, const std::string& theirs, const std::string& what) {
      if (!own.empty() && hasLetter(own)) {
        EXPECT_NE(own, theirs) << what << " is left as in " << fallback;
      }
    };
    for (std::size_t r = 0; r < kTableRows; ++r) {
      const std::string row =
          " of row " + std::to_string(r) + ": " + U(itemTable[r].name) + U(charTable[r].name);
      translated(itemTable[r].name, items[r].name, "item name" + row);
      translated(itemTable[r].about, items[r].about, "item about" + row);
      translated(picTable[r].name, pictures[r].name, "picture name" + row);
      translated(picTable[r].about, pictures[r].about, "picture about" + row);
      translated(charTable[r].about, visitors[r].about, "visitor about" + row);
      for (std::size_t k = 1; k <= 5; ++k)
        translated(charTable[r].lines[k], visitors[r].lines[k], "visitor line " + std::to_string(k) + row);
    }
  }
}

}  // namespace

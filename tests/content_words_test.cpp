// The English vocabulary: each stat and control has one English word, which every English text
// uses, in American spelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/datafiles.h"
#include "game/state.h"
#include "platform/internal/catalog.h"
#include "platform/language.h"
#include "support/content_files.h"
#include "support/fixtures.h"
#include "support/shipped_data.h"

namespace {

// Each stat and each control has one English word, chosen to fit its label or button, and every
// English text calls it by that word: the labels and buttons, the effect lines, the item
// descriptions, the missile test, the help, the manual page and README. No text gives it another
// name, the names it once had among them ("Aim" on the label and "precision" everywhere else).
struct EnglishWord {
  const char* japanese;  // its label or caption in the Japanese game
  const char* english;
  std::vector<std::string> otherNames;
  bool labelled = true;  // false for experience, whose label "exp." is the same in both
};

const EnglishWord kEnglishVocabulary[] = {
    {"生命力", "Life", {"life force", "Life force", "HP"}},
    {"放射能率", "Uranium", {"radiation", "Radiation", "radioactivity"}},
    {"凶暴性", "Fury", {"ferocity", "Ferocity"}},
    {"なかよし回路", "Pal circuit", {"pal circuit", "friendship circuit"}},
    {"占星学", "Astrology", {"her Stars", "Stars go", "Stars changed", "astrology"}},
    {"妖精力", "Fairy power", {"fairy power"}},
    {"友情", "Friendship", {}},
    {"正義", "Justice", {}},
    {"哀しみ", "Sorrow", {"sadness", "Sadness"}},
    {"優しさ", "Kindness", {"gentleness", "Gentleness"}},
    {"いくじなし率", "Cowardice", {"cowardliness", "timidity"}},
    {"悪", "Evil", {}},
    {"ざせつ", "Frustration", {"Frus.", "frustration"}},
    {"経験値", "Experience", {"experience points", "XP"}, false},
    {"強さ", "Might", {"Str", "strength", "Strength", "destructive power"}},
    {"精密性", "Aim", {"precision", "Precision", "accuracy", "Accuracy"}},
    {"健康", "Health", {"health", "completeness"}},
    {"心", "Mind", {}},
    {"核", "Nuclear", {"nuclear work", "\"Fuel\""}},
    {"研究", "Research", {"\"Lab\""}},
    {"修理", "Repair", {"\"Fix\""}},
    {"停止", "Stop", {}},
    {"使う", "Use", {}},
    {"終了", "Exit", {}},
    {"発射ボタン", "Fire!", {"FIRE"}},
    {"アドレナリン", "Pulse", {"PULSE"}},
    {"同情心", "Pity", {"AWW"}},
    {"続き（ｐｏｒｏｍｉ）", "Continue (poromi)", {}},
    {"初期化＆スタート（タキオン）", "Reset & Start (tachyon)", {}},
    {"宇宙の果てへ（ｑｕｉｔ）", "To the edge of space (quit)", {}},
};

// The one spelling of the English texts is American ("color", "Mom", "anymore"): the British
// forms of the words they use.
const char* const kBritishSpellings[] = {
    "colour",    "colours",   "defence",   "cosy",       "neutralise", "neutraliser", "favour",
    "honour",    "centre",    "metre",     "licence",    "minimise",   "minimised",   "recognise",
    "organise",  "realise",   "travelled", "travelling", "signaller",  "behaviour",   "analyse",
    "catalogue", "programme", "grey",      "any more",   "mum"};

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where `word` stands in `text` as a word of its own (not inside a longer one), case as given.
std::vector<size_t> WordAt(const std::string& text, const std::string& word) {
  std::vector<size_t> at;
  for (size_t i = text.find(word); i != std::string::npos; i = text.find(word, i + 1)) {
    const bool starts = i == 0 || !IsWordCharacter(text[i - 1]) || !IsWordCharacter(word.front());
    const size_t end = i + word.size();
    const bool ends = end >= text.size() || !IsWordCharacter(text[end]) || !IsWordCharacter(word.back());
    if (starts && ends) at.push_back(i);
  }
  return at;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool HoldsNonAscii(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A string literal of a C++ source, and whether it stands right after the one before it, with
// only a comma between them: the second of a pair such as TX("強さ") or {"悪", "Evil"}.
struct Literal {
  std::string text;
  bool pairedWithPrevious;
};

// The string literals of a C++ source, in order, comments left out: a quoted name in a comment is
// no text of the program's.
std::vector<Literal> StringLiterals(const std::string& code) {
  std::vector<Literal> literals;
  size_t previousEnd = std::string::npos;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (code[i] == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
    } else if (code[i] == '"') {
      bool paired = false;
      if (previousEnd != std::string::npos) {
        const std::string gap = code.substr(previousEnd, i - previousEnd);
        paired = std::count(gap.begin(), gap.end(), ',') == 1 &&
                 std::all_of(gap.begin(), gap.end(),
                             [](char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); });
      }
      std::string text;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) {
          ++i;
          text += code[i] == 'n' ? ' ' : code[i];
        } else {
          text += code[i];
        }
      }
      literals.push_back({text, paired});
      previousEnd = i + 1;
    }
  }
  return literals;
}

// The program's texts: each text of the English catalog after its Japanese, then the string
// literals of every source of the game (the texts the same in every language among them).
std::vector<Literal> ProgramTexts() {
  std::vector<Literal> texts;
  for (const ui::Catalog& c : ui::Catalogs()) {
    if (std::string_view(c.code) != "en") continue;
    for (std::size_t i = 0; i < c.size; ++i) {
      std::string english = c.entries[i].text;
      std::replace(english.begin(), english.end(), '\n', ' ');
      texts.push_back({c.entries[i].japanese, false});
      texts.push_back({english, true});
    }
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceFile("src"))) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    for (Literal& literal : StringLiterals(ReadFile(entry.path().string())))
      texts.push_back(std::move(literal));
  }
  return texts;
}

// A section of README, from its heading to the next heading of its level.
std::string ReadmeSection(const std::string& readme, const std::string& heading) {
  const size_t from = readme.find("\n" + heading + "\n");
  if (from == std::string::npos) return {};
  const size_t to = readme.find("\n## ", from + heading.size() + 2);
  return readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Every English text the player meets: the English data set's texts, the program's English texts
// (the help and the manual page among them) and README.
std::vector<std::pair<std::string, std::string>> EnglishTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (std::size_t r = 0; r < kTableRows; ++r) {
    const std::string row = " of row " + std::to_string(r);
    for (const auto& [text, what] : {std::pair{&itemTable[r].name, "item name"},
                                     {&itemTable[r].about, "item about"},
                                     {&picTable[r].name, "picture name"},
                                     {&picTable[r].about, "picture about"},
                                     {&charTable[r].name, "visitor name"},
                                     {&charTable[r].about, "visitor about"}})
      if (!text->empty()) texts.emplace_back(what + row, U(*text));
    for (std::size_t k = 1; k <= 5; ++k)
      if (!charTable[r].lines[k].empty())
        texts.emplace_back("visitor line " + std::to_string(k) + row, U(charTable[r].lines[k]));
  }
  for (const Literal& literal : ProgramTexts())
    if (!literal.text.empty() && !HoldsNonAscii(literal.text))
      texts.emplace_back("program text", literal.text);
  // README's prose, without its `names` of files, tests and commands, which are no English words,
  // and without its blocks of commands and output (the help among them is a program text).
  std::string readme = ReadFile(SourceFile("README.md"));
  for (size_t open = readme.find("```"); open != std::string::npos; open = readme.find("```", open)) {
    const size_t close = readme.find("```", open + 3);
    if (close == std::string::npos) break;
    readme.erase(open, close - open + 3);
  }
  for (size_t open = readme.find('`'); open != std::string::npos; open = readme.find('`', open)) {
    const size_t close = readme.find('`', open + 1);
    if (close == std::string::npos) break;
    readme.erase(open, close - open + 1);
  }
  texts.emplace_back("README.md", readme);
  return texts;
}

class EnglishVocabulary : public ShippedData {
 protected:
  void SetUp() override {
    ShippedData::SetUp();
    UseLanguage(ui::Language::Named("en"));
  }
};

// The rule finds another name where it stands as a word, and not inside a longer word.
TEST(EnglishWords, AreFoundAsWordsOnly) {
  const struct {
    const char* text;
    const char* word;
    size_t found;
  } cases[] = {{"Str 60", "Str", 1},
               {"Strength", "Str", 0},
               {"her Stars go up", "her Stars", 1},
               {"Stars over the hill", "her Stars", 0},
               {"in \"Fuel\" mode", "\"Fuel\"", 1},
               {"Fuel that glows", "\"Fuel\"", 0},
               {"the radiation", "radiation", 1},
               {"irradiation", "radiation", 0}};
  for (const auto& c : cases) EXPECT_EQ(WordAt(c.text, c.word).size(), c.found) << c.text << " / " << c.word;
}

// Every label, caption and word table names a stat or control by its one word in English.
TEST_F(EnglishVocabulary, EachLabelAndCaptionHasItsOneWord) {
  const std::vector<Literal> literals = ProgramTexts();
  for (const EnglishWord& w : kEnglishVocabulary) {
    int pairs = 0;
    for (size_t i = 0; i + 1 < literals.size(); ++i) {
      if (literals[i].text != w.japanese || !literals[i + 1].pairedWithPrevious) continue;
      ++pairs;
      EXPECT_EQ(literals[i + 1].text, w.english)
          << "「" << w.japanese << "」 is called \"" << literals[i + 1].text << "\"";
    }
    if (w.labelled) {
      EXPECT_GT(pairs, 0) << "no label or caption 「" << w.japanese << "」 in the program";
    }
  }
}

// No English text calls a stat or control by another name, none speaks British English, and
// README's English how-to-play names the captions the English game shows, not the Japanese ones.
TEST_F(EnglishVocabulary, NoEnglishTextUsesAnotherNameOrSpelling) {
  std::vector<std::pair<std::string, std::string>> texts = EnglishTexts();
  ASSERT_GT(texts.size(), 400u);
  for (const auto& [what, text] : texts) {
    for (const EnglishWord& w : kEnglishVocabulary)
      for (const std::string& other : w.otherNames)
        EXPECT_TRUE(WordAt(text, other).empty())
            << what << " calls " << w.english << " \"" << other << "\": " << text.substr(0, 200);
    const std::string lower = Lower(text);
    for (const char* british : kBritishSpellings)
      EXPECT_TRUE(WordAt(lower, british).empty()) << what << " spells \"" << british << "\"";
  }
  const std::string howToPlay = ReadmeSection(ReadFile(SourceFile("README.md")), "## How to play");
  ASSERT_FALSE(howToPlay.empty()) << "README has no section \"## How to play\"";
  for (const EnglishWord& w : kEnglishVocabulary) {
    EXPECT_EQ(howToPlay.find(w.japanese), std::string::npos)
        << "README's English how-to-play names 「" << w.japanese << "」 instead of \"" << w.english << "\"";
  }
  for (const char* control : {"Nuclear", "Research", "Repair", "Stop", "Use", "Exit", "Continue (poromi)",
                              "Reset & Start (tachyon)", "To the edge of space (quit)", "Fire!"})
    EXPECT_NE(howToPlay.find(std::string("\"") + control + "\""), std::string::npos)
        << "README's English how-to-play does not name \"" << control << "\"";
}

}  // namespace

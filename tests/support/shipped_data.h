// The game's data files as the build ships them, loaded as the game in each language loads them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/datafiles.h"
#include "game/state.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/item_descriptions.h"

constexpr int kVisitorRows = 52;  // rows 0 to 51 serve every level from 1 up
constexpr int kLevelZeroFirst = 247;

inline std::string U(const std::string& sjis) { return ui::Utf8FromGame(sjis); }

class ShippedData : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ui::SetProgramDir(RAKO_PROGRAM_DIR);
    ASSERT_NO_THROW(LoadData(false));
  }
  void TearDown() override {
    ui::SetLanguage(ui::Language::Japanese());
    ResetProgramState();
  }

  // The tables as the game in that language loads them, and the words its descriptions use (none
  // for a language the rule has no words for).
  static const Vocabulary* UseLanguage(ui::Language language) {
    ui::SetLanguage(language);
    LoadData(false);
    return VocabularyOf(language);
  }
  // Every language of the table.
  static std::vector<ui::Language> Languages() {
    std::vector<ui::Language> all;
    for (const ui::LanguageRow& row : ui::Language::Table()) all.push_back(ui::Language::Named(row.code));
    return all;
  }

  // The rows a visitor can come from: 0 to 51 at levels 1 and up, 247 to 255 at level 0.
  static std::vector<int> VisitorRows() {
    std::vector<int> rows;
    for (int r = 0; r < kVisitorRows; ++r) rows.push_back(r);
    for (int r = kLevelZeroFirst; r < kTableRows; ++r) rows.push_back(r);
    return rows;
  }
  static const tchar& Visitor(int row) { return charTable[static_cast<std::size_t>(row)]; }
  // Calls `take(row, k, line)` once for each line k of a visitor that holds one of `words`.
  template <std::size_t N>
  static void ForEachLineHolding(const char* const (&words)[N],
                                 const std::function<void(int, int, const std::string&)>& take) {
    for (int r : VisitorRows())
      for (int k = 1; k <= 5; ++k) {
        const std::string line = U(Visitor(r).lines[static_cast<std::size_t>(k)]);
        for (const char* word : words)
          if (line.find(word) != std::string::npos) {
            take(r, k, line);
            break;
          }
      }
  }
};

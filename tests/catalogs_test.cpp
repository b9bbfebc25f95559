// What a translator relies on: every language of the table has its catalog (po/CODE.po) and
// every catalog its row; each catalog translates every text of the program's template (what
// xgettext finds in src/), holds no text the program no longer has, and keeps each text's
// placeholders %1 to %9. And the look-up
// itself: the game's bytes of each language, and the Japanese for a text no catalog has.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/internal/catalog.h"
#include "platform/language.h"
#include "support/fixtures.h"

namespace {

using Key = std::pair<std::string, std::string>;  // context, Japanese

// The keys of a template or catalog in the gettext form: each msgctxt and msgid, the header's
// empty msgid left out, obsolete entries (#~) ignored.
std::set<Key> KeysOf(const std::string& path) {
  const std::string text = ReadFile(path);
  std::set<Key> keys;
  std::string context, id, *field = nullptr;
  const auto unquote = [](const std::string& line) {
    std::string out;
    for (std::size_t i = line.find('"') + 1; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char c = line[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
      } else {
        out += line[i];
      }
    }
    return out;
  };
  const auto finish = [&] {
    if (!id.empty()) keys.insert({context, id});
    context.clear();
    id.clear();
  };
  std::size_t start = 0;
  for (std::size_t end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.rfind("msgctxt ", 0) == 0) {
      finish();
      context = unquote(line);
      field = &context;
    } else if (line.rfind("msgid ", 0) == 0) {
      if (!id.empty()) finish();
      id = unquote(line);
      field = &id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      field = nullptr;
    } else if (line.rfind('"', 0) == 0 && field) {
      *field += unquote(line);
    }
  }
  finish();
  return keys;
}

// The placeholders %1 to %9 a text holds.
std::multiset<char> Placeholders(const std::string& text) {
  std::multiset<char> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text[i + 1]);
  return found;
}

std::set<char> Distinct(const std::multiset<char>& all) { return {all.begin(), all.end()}; }

std::string Shown(const Key& k) { return (k.first.empty() ? "" : "[" + k.first + "] ") + k.second; }

const ui::Catalog* CatalogNamed(const std::string& code) {
  for (const ui::Catalog& c : ui::Catalogs())
    if (code == c.code) return &c;
  return nullptr;
}

// Each row but the Japanese has a catalog in po/ and in the program; each catalog, a row.
TEST(Catalogs, EveryLanguageHasOneAndEveryOneALanguage) {
  std::set<std::string> rows, files, compiled;
  for (const ui::LanguageRow& row : ui::Language::Table())
    if (!ui::Language::Named(row.code).isJapanese()) rows.insert(row.code);
  for (const auto& entry : std::filesystem::directory_iterator(RAKO_SOURCE_DIR "/po"))
    if (entry.path().extension() == ".po") files.insert(entry.path().stem().string());
  for (const ui::Catalog& c : ui::Catalogs()) compiled.insert(c.code);
  EXPECT_EQ(files, rows) << "po/CODE.po and the rows of src/platform/languages.cpp";
  EXPECT_EQ(compiled, rows) << "the catalogs the build compiled";
}

// Every text of the program is translated in every language, nothing else is, and each
// translation keeps its Japanese's placeholders.
TEST(Catalogs, EachTranslatesEveryTextAndNothingElse) {
  const std::set<Key> program = KeysOf(RAKO_TEMPLATE);
  ASSERT_GT(program.size(), 300u) << RAKO_TEMPLATE;
  for (const ui::LanguageRow& row : ui::Language::Table()) {
    const ui::Language language = ui::Language::Named(row.code);
    if (language.isJapanese()) continue;
    SCOPED_TRACE(std::string("po/") + row.code + ".po");
    std::vector<std::string> missing, stray;
    for (const Key& k : program)
      if (!ui::CatalogText(language, k.first, k.second)) missing.push_back(Shown(k));
    EXPECT_THAT(missing, testing::IsEmpty()) << "not translated (or fuzzy)";
    const ui::Catalog* catalog = CatalogNamed(row.code);
    ASSERT_NE(catalog, nullptr);
    for (std::size_t i = 0; i < catalog->size; ++i) {
      const ui::CatalogEntry& e = catalog->entries[i];
      const Key k{e.context, e.japanese};
      if (!program.count(k)) stray.push_back(Shown(k));
      // A pattern's pieces each appear in it (a piece may appear twice in a language that needs it).
      EXPECT_EQ(Distinct(Placeholders(e.text)), Distinct(Placeholders(e.japanese)))
          << Shown(k) << " -> " << e.text;
    }
    EXPECT_THAT(stray, testing::IsEmpty()) << "texts the program no longer has (scripts/update-po)";
  }
}

// The Japanese game's texts are its own, in Shift_JIS, every other game's its catalog's, in
// UTF-8; a text that no catalog has is the Japanese, in the game's bytes.
TEST(Catalogs, TextsComeInTheGamesBytes) {
  const std::string unknown = "この文はどの言語の目録にもない";
  struct Case {
    const char* code;
    std::string text;  // as TX shows it
  };
  const Case cases[] = {
      {"ja", ui::SjisFromUtf8("通常")},
      {"en", "Normal"},
      {"fr", *ui::CatalogText(ui::Language::Named("fr"), "", "通常")},
  };
  for (const Case& c : cases) {
    ui::SetLanguage(ui::Language::Named(c.code));
    EXPECT_EQ(TX("通常"), c.text) << c.code;
    EXPECT_EQ(TU("通常"), ui::Utf8FromGame(c.text)) << c.code;
    // A text of no catalog is its Japanese, in the game's bytes.
    EXPECT_EQ(ui::ShownText({}, unknown), ui::GameFromUtf8(unknown)) << c.code;
  }
  ui::SetLanguage(ui::Language::Japanese());
}

}  // namespace

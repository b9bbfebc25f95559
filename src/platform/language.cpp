#include "platform/language.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "platform/internal/catalog.h"

namespace ui {
namespace {

Language& Current() {
  static Language language = Language::Japanese();
  return language;
}

// The catalog of a language, found by its code; none for the Japanese and for a language whose
// catalog the build did not find.
const Catalog* CatalogOf(Language language) {
  if (language.isJapanese()) return nullptr;
  for (const Catalog& c : Catalogs())
    if (std::string_view(c.code) == language.code()) return &c;
  return nullptr;
}

const char* Lookup(const Catalog& catalog, std::string_view context, std::string_view japanese) {
  const auto key = [](const CatalogEntry& e) {
    return std::pair<std::string_view, std::string_view>(e.context, e.japanese);
  };
  const std::pair<std::string_view, std::string_view> wanted(context, japanese);
  const CatalogEntry* end = catalog.entries + catalog.size;
  const CatalogEntry* it = std::lower_bound(catalog.entries, end, wanted,
                                            [&](const CatalogEntry& e, const auto& w) { return key(e) < w; });
  return it != end && key(*it) == wanted ? it->text : nullptr;
}

// A text made once for each language, context and Japanese, and kept to the end of the program:
// callers hold the references. Texts are made on any thread (the mixer's messages), so under a lock.
struct Made {
  std::string utf8;
  std::string shown;
};

const Made& Make(std::string_view context, std::string_view japanese) {
  static std::mutex lock;
  static auto* made = new std::map<std::tuple<std::size_t, std::string, std::string>, Made, std::less<>>;
  const Language language = CurrentLanguage();
  const std::lock_guard<std::mutex> hold(lock);
  auto key = std::make_tuple(language.index(), std::string(context), std::string(japanese));
  auto it = made->find(key);
  if (it != made->end()) return it->second;
  Made text;
  text.utf8 = TextIn(language, context, japanese);
  text.shown = language.isJapanese() ? SjisFromUtf8(japanese) : text.utf8;
  return made->emplace(std::move(key), std::move(text)).first->second;
}

}  // namespace

Language Language::Named(std::string_view code) {
  if (const std::optional<Language> found = Find(code)) return *found;
  throw std::invalid_argument("no language \"" + std::string(code) + "\" in the table");
}

std::optional<Language> Language::Find(std::string_view code) {
  const std::span<const LanguageRow> table = Table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (code == table[i].code) return Language(i);
  return std::nullopt;
}

Language CurrentLanguage() { return Current(); }

void SetLanguage(Language language) { Current() = language; }

std::string LanguageCodes(const char* separator) {
  std::string codes;
  for (const LanguageRow& row : Language::Table())
    codes += (codes.empty() ? "" : separator) + std::string(row.code);
  return codes;
}

std::string TextIn(Language language, std::string_view context, std::string_view japanese) {
  // The language's catalog, then its fallback's, then the Japanese itself.
  std::optional<Language> from = language;
  for (int hops = 0; from && hops < 8; ++hops) {
    if (const std::optional<std::string> found = CatalogText(*from, context, japanese)) return *found;
    const char* fallback = from->row().fallback;
    from = fallback ? Language::Find(fallback) : std::nullopt;
  }
  return std::string(japanese);
}

std::optional<std::string> CatalogText(Language language, std::string_view context,
                                       std::string_view japanese) {
  const Catalog* catalog = CatalogOf(language);
  if (!catalog) return std::nullopt;
  const char* text = Lookup(*catalog, context, japanese);
  return text ? std::optional<std::string>(text) : std::nullopt;
}

const std::string& ShownText(std::string_view context, std::string_view japanese) {
  return Make(context, japanese).shown;
}

const std::string& TranslatedText(std::string_view context, std::string_view japanese) {
  return Make(context, japanese).utf8;
}

std::string Untranslated(std::string_view utf8) { return GameFromUtf8(utf8); }

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      // With two pieces, "%3" gives n = 2, which is out of range: the mark is dropped and nothing
      // replaces it.
      if (n < pieces.size()) out += *(pieces.begin() + n);
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string Spoken(const std::string& name, const std::string& line) {
  return Fill(TX("%1「%2」"), {name, line});
}

namespace {

// The failures a player meets with the game's files, each in a sentence of its own in every
// language. Two numbers that the Japanese words name alike keep apart in the catalogs by their
// context.
struct KnownError {
  int number;
  const char* context;
  const char* japanese;
};
const KnownError kKnownErrors[] = {
    {ENOENT, TNC("system error", "ファイルがありません")},
    {EACCES, TNC("system error", "アクセスが許可されていません")},
    {EPERM, TNC("system error: EPERM", "アクセスが許可されていません")},
    {EISDIR, TNC("system error", "ファイルではなくフォルダです")},
    {ENOTDIR, TNC("system error", "途中の名前がフォルダではありません")},
    {ENOSPC, TNC("system error", "ディスクに空きがありません")},
#ifdef EDQUOT
    {EDQUOT, TNC("system error", "ディスクの割り当てを超えました")},
#endif
    {EROFS, TNC("system error", "読み出し専用のファイルシステムです")},
    {EIO, TNC("system error", "入出力エラーが起きました")},
    {ENAMETOOLONG, TNC("system error", "名前が長すぎます")},
    {EMFILE, TNC("system error", "開いているファイルが多すぎます")},
    {ENFILE, TNC("system error: ENFILE", "開いているファイルが多すぎます")},
    {ELOOP, TNC("system error", "シンボリックリンクが循環しています")},
    {EBUSY, TNC("system error", "使用中です")},
};

}  // namespace

std::string SystemErrorText(int err) {
  // Any other failure is named by its number, with the system's own words.
  for (const KnownError& e : kKnownErrors)
    if (e.number == err) return TranslatedText(e.context, e.japanese);
  return Fill(TU("エラー番号 %1（%2）"), {std::to_string(err), std::generic_category().message(err)});
}

}  // namespace ui

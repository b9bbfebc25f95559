#include "platform/language.h"

#include <cerrno>
#include <system_error>

namespace ui {
namespace {

Language& Current() {
  static Language language = Language::Japanese;
  return language;
}

}  // namespace

Language CurrentLanguage() { return Current(); }

void SetLanguage(Language language) { Current() = language; }

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

Phrase::Phrase(std::string_view japanese, std::string_view english)
    : japanese_(SjisFromUtf8(japanese)), english_(SjisFromUtf8(english)) {}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < pieces.size()) out += *(pieces.begin() + n);
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

std::string Spoken(const std::string& sjisName, const std::string& sjisLine) {
  return Fill(TX("%1「%2」", "%1: “%2”"), {sjisName, sjisLine});
}

std::string SystemErrorText(int err) {
  if (InEnglish()) return std::generic_category().message(err);
  // The failures a player meets with the game's files; any other is named by its number, with
  // the system's own words.
  switch (err) {
    case ENOENT: return "ファイルがありません";
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case EISDIR: return "ファイルではなくフォルダです";
    case ENOTDIR: return "途中の名前がフォルダではありません";
    case ENOSPC: return "ディスクに空きがありません";
#ifdef EDQUOT
    case EDQUOT: return "ディスクの割り当てを超えました";
#endif
    case EROFS: return "読み出し専用のファイルシステムです";
    case EIO: return "入出力エラーが起きました";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ELOOP: return "シンボリックリンクが循環しています";
    case EBUSY: return "使用中です";
    default: return "エラー番号 " + std::to_string(err) + "（" + std::generic_category().message(err) + "）";
  }
}

}  // namespace ui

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
  // The failures a player meets with the game's files, each in a sentence of its own in both
  // languages; any other is named by its number, with the system's own words.
  struct Sentence {
    int err;
    const char* japanese;
    const char* english;
  };
  static const Sentence kSentences[] = {
      {ENOENT, "ファイルがありません", "there is no such file or folder"},
      {EACCES, "アクセスが許可されていません", "access is not permitted"},
      {EPERM, "アクセスが許可されていません", "access is not permitted"},
      {EISDIR, "ファイルではなくフォルダです", "it is a folder, not a file"},
      {ENOTDIR, "途中の名前がフォルダではありません", "a name on the way is not a folder"},
      {ENOSPC, "ディスクに空きがありません", "the disk is full"},
#ifdef EDQUOT
      {EDQUOT, "ディスクの割り当てを超えました", "the disk quota is used up"},
#endif
      {EROFS, "読み出し専用のファイルシステムです", "the file system is read-only"},
      {EIO, "入出力エラーが起きました", "an input or output error occurred"},
      {ENAMETOOLONG, "名前が長すぎます", "the name is too long"},
      {EMFILE, "開いているファイルが多すぎます", "too many files are open"},
      {ENFILE, "開いているファイルが多すぎます", "too many files are open"},
      {ELOOP, "シンボリックリンクが循環しています", "the symbolic links go round in a loop"},
      {EBUSY, "使用中です", "it is in use"},
  };
  for (const Sentence& s : kSentences)
    if (s.err == err) return InEnglish() ? s.english : s.japanese;
  return Fill(TU("エラー番号 %1（%2）", "error number %1 (%2)"),
              {std::to_string(err), std::generic_category().message(err)});
}

}  // namespace ui

// What the messages say of what comes from outside: a quote of a file or of the command line shown
// as text and cut to a line's worth, and the system's errors in a sentence of each language.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/language.h"
#include "platform/quote.h"

namespace {

TEST(Quotes, ShowTextAndEscapeTheRest) {
  const std::string a72(ui::kQuotedColumns, 'a');
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"Plain", "scale", "scale"},
      {"Empty", "", ""},
      {"Japanese", "日本語の名前", "日本語の名前"},
      {"FourByteCharacter", "\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},
      // A NUL once ended the message there.
      {"Nul", std::string("sc\0ale", 6), "sc\\0ale"},
      {"LineEndsAndTab", "a\r\nb\tc", "a\\r\\nb\\tc"},
      {"Escape", "\x1b[2J", "\\x1B[2J"},
      {"Delete", "a\x7f", "a\\x7F"},
      // Bytes that are no UTF-8 once reached the terminal raw.
      {"LoneByte", "2\xff", "2\\xFF"},
      {"CutCharacter", "a\xE6\x97", "a\\xE6\\x97"},
      {"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
      {"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"PastTheLastCharacter", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"C1Control", "\xC2\x85", "\\xC2\\x85"},
      {"ShiftJisBytes", "\x93\xfa", "\\x93\\xFA"},
      // A line's worth, then "...": never half a character or an escape.
      {"FitsWhole", a72, a72},
      {"OneColumnMore", a72 + "b", a72 + "..."},
      {"WideCharacterAtTheEdge", std::string(ui::kQuotedColumns - 1, 'a') + "語",
       std::string(71, 'a') + "..."},
      {"EscapeAtTheEdge", std::string(ui::kQuotedColumns - 2, 'a') + "\xff", std::string(70, 'a') + "..."},
      {"TwoMillionCharacters", std::string(2'000'000, '9'), std::string(ui::kQuotedColumns, '9') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::Shown(c.text), c.shown) << c.name;
  EXPECT_EQ(ui::Quoted("x\0y"), "\"x\"");
  EXPECT_EQ(ui::Quoted(std::string("x\0y", 3)), "\"x\\0y\"");
}

// The failures a player meets with the game's files have a sentence of their own in each language
// (the English once gave the system's raw words, "Too many levels of symbolic links", where the
// Japanese had its own); any other error is named by its number in either.
TEST(SystemErrors, ASentenceInEachLanguage) {
  const struct {
    int err;
    const char* japanese;
    const char* english;
  } cases[] = {
      {ENOENT, "ファイルがありません", "there is no such file or folder"},
      {EACCES, "アクセスが許可されていません", "access is not permitted"},
      {EISDIR, "ファイルではなくフォルダです", "it is a folder, not a file"},
      {ENOTDIR, "途中の名前がフォルダではありません", "a name on the way is not a folder"},
      {ENOSPC, "ディスクに空きがありません", "the disk is full"},
      {EROFS, "読み出し専用のファイルシステムです", "the file system is read-only"},
      {ELOOP, "シンボリックリンクが循環しています", "the symbolic links go round in a loop"},
      {ENAMETOOLONG, "名前が長すぎます", "the name is too long"},
  };
  for (const auto& c : cases) {
    ui::SetLanguage(ui::Language::Japanese());
    EXPECT_EQ(ui::SystemErrorText(c.err), c.japanese) << c.err;
    ui::SetLanguage(ui::Language::Named("en"));
    EXPECT_EQ(ui::SystemErrorText(c.err), c.english) << c.err;
  }
  const std::string system = std::generic_category().message(EXDEV);
  EXPECT_EQ(ui::SystemErrorText(EXDEV), "error number " + std::to_string(EXDEV) + " (" + system + ")");
  ui::SetLanguage(ui::Language::Japanese());
  EXPECT_EQ(ui::SystemErrorText(EXDEV), "エラー番号 " + std::to_string(EXDEV) + "（" + system + "）");
}

}  // namespace

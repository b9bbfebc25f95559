/*
 * Turns the program's arguments into a CommandLine and states the same rules back as help text and
 * manual page. The tables of options, refusals and requirements are the shared source.
 * ParseCommandLine lets each option's own function check and store its value, then tests the
 * combinations. HelpText and ManualPage format the same rows, one through Wrapped for a terminal,
 * the other through Roff for the man macros. The tables hold Japanese texts that are translated
 * when used, so the language must be set before a text or an error message is made. The language
 * choice itself works on plain strings and does not depend on the parsing.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "app/settings.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/quote.h"
#include "platform/timer.h"
#include "screens/raising/keys.h"

namespace {

// A whole number from lowest to highest, or an error message naming the option.
template <typename T>
std::string ReadWhole(const std::string& option, const std::string& value, T lowest, T highest, T& out) {
  // from_chars skips no blanks and takes no plus sign, and for an unsigned T no minus either, so
  // "-1" as a seed fails instead of wrapping round. A value too large for T comes back as an error
  // in ec.
  T n{};
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // The test on end refuses trailing text: "12x" parses as 12 but stops before the x.
  if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
    return ui::Fill(TU("%1 には %2 から %3 までの整数を指定してください（「%4」ではなく）"),
                    {option, std::to_string(lowest), std::to_string(highest), ui::Shown(value)});
  // Written only on success, so a refused value leaves the caller's default as it was.
  out = n;
  return {};
}

// A decimal number (digits, and a point with at least one digit after it; no sign, no exponent)
// with at most wholeDigits digits before the point and decimals after it, in units of
// 10^-decimals; none when the text is no such number.
std::optional<std::int64_t> ReadDecimal(const std::string& value, std::size_t wholeDigits,
                                        std::size_t decimals) {
  // Without a point, find gives npos and substr then takes the whole text. With two points the
  // second lands in the fraction, where the digit test refuses it.
  const std::size_t point = value.find('.');
  const std::string whole = value.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : value.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // ".5" passes with an empty whole part; "5.", "." and the empty text do not. The limit on whole
  // digits also keeps stoll within range; leading zeros count towards it.
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
      whole.size() > wholeDigits || fraction.size() > decimals ||
      (point != std::string::npos && fraction.empty()))
    return std::nullopt;
  std::int64_t n = whole.empty() ? 0 : std::stoll(whole);
  // Missing decimals are filled with zeros, so the result is always in the same unit: "1.5" with
  // three decimals goes 1, 15, 150, 1500.
  for (std::size_t i = 0; i < decimals; ++i) n = n * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  return n;
}

// A number of hours with at most six decimals, from 0.001 to 100000, as milliseconds of game
// time; or an error message naming the option.
std::string ReadHours(const std::string& option, const std::string& value, std::int64_t& ms) {
  constexpr std::int64_t kMicroHours = 1'000'000;
  constexpr std::int64_t kHourMs = 3'600'000;
  // Six whole digits are just enough for 100000; the range test below then refuses 100001 to
  // 999999.
  const std::optional<std::int64_t> hours = ReadDecimal(value, 6, 6);
  if (!hours || *hours < kMicroHours / 1000 || *hours > 100000 * kMicroHours)
    return ui::Fill(
        TU("%1 には 0.001 から 100000 までの時間数（24 や 0.5 など）を指定してください（「%2」ではなく）"),
        {option, ui::Shown(value)});
  // Whole hours and the rest are converted apart. 1.5 is 1500000 millionths: 1 * 3600000 plus
  // 500000 * 3600000 / 1000000 gives 5400000 ms. One millionth of an hour is 3.6 ms, and the
  // division drops the fraction: 0.001001 gives 3603 ms.
  ms = *hours / kMicroHours * kHourMs + *hours % kMicroHours * kHourMs / kMicroHours;
  return {};
}

// A speed with at most three decimals, from the clock's slowest (a quarter of real time) to its
// fastest; or an error message naming the option.
std::string ReadSpeed(const std::string& option, const std::string& value, double& speed) {
  constexpr std::int64_t kThousandths = 1000;
  // The number is compared in whole thousandths, so the bounds are exact: 0.25 is 250 and passes,
  // 0.249 is 249 and does not. It becomes a double only after the test.
  const std::optional<std::int64_t> n = ReadDecimal(value, 4, 3);
  if (!n || *n < std::llround(ui::Clock::kSlowestSpeed * kThousandths) ||
      *n > std::llround(ui::Clock::kFastestSpeed * kThousandths))
    return ui::Fill(
        TU("%1 には 0.25 から 1000 までの数（0.5 や 2 など）を指定してください（「%2」ではなく）"),
        {option, ui::Shown(value)});
  speed = static_cast<double>(*n) / kThousandths;
  return {};
}

// Sets a flag of the command line, or of the options the layer applies.
bool& FieldOf(CommandLine& line, bool CommandLine::*field) { return line.*field; }
// The class in the member pointer's type picks the overload, so Flag can name a field of either
// struct and the caller need not say which one holds it.
bool& FieldOf(CommandLine& line, bool ui::Options::*field) { return line.run.*field; }
// The field is a template argument, so each flag gets a plain function of its own with the
// signature the table needs. The value is ignored, as a flag has none.
template <auto field>
std::string Flag(CommandLine& line, const std::string&) {
  FieldOf(line, field) = true;
  return {};
}

// The options, in the order the help text lists them.
const Option kOptions[] = {
    {"--help", nullptr, TN("この表を表示して終わる"), Flag<&CommandLine::help>},
    {"--version", nullptr, TN("プログラムのバージョンを表示して終わる"), Flag<&CommandLine::version>},
    {"--seed", "N", TN("乱数の種を N（0 から 2^64-1）にする。同じ遊びをもう一度できる"),
     [](CommandLine& l, const std::string& v) {
       // The seed is optional in the options: it is set only after a good value, so "no seed
       // given" stays distinct from a seed of 0.
       std::uint64_t n = 0;
       std::string error = ReadWhole<std::uint64_t>("--seed", v, 0, UINT64_MAX, n);
       if (error.empty()) l.run.seed = n;
       return error;
     }},
    {"--fast", nullptr,
     TN("ゲームの時間をマシンの速さいっぱいに進め、描くのは画面のフレームごとに一度まで。0.3 秒より遅れて鳴る効果音は省く"),
     Flag<&ui::Options::fast>},
    {"--scale", "N",
     TN("すべての窓・絵・文字を N 倍（1 から 4）の大きさで描く。指定しなければ、育成画面が画面の高さの 60% "
        "以内に収まる最大の倍率（設定された QT_SCALE_FACTOR は保たれる）"),
     [](CommandLine& l, const std::string& v) {
       int n = 0;
       std::string error = ReadWhole("--scale", v, kLowestScale, kHighestScale, n);
       if (error.empty()) l.run.scale = n;
       return error;
     }},
    {"--dir", "DIR",
     TN("ゲームのファイルをプログラムのフォルダでなくフォルダ DIR から読み、セーブもそこに置く"),
     [](CommandLine& l, const std::string& v) {
       // The empty name is refused before the file system is asked. The error_code overloads
       // report a failure through ec instead of throwing.
       std::error_code ec;
       if (v.empty() || !std::filesystem::is_directory(ui::FilePath(v), ec))
         return ui::Fill(TU("--dir には存在するフォルダを指定してください（「%1」ではなく）"),
                         {ui::Shown(v)});
       // canonical makes the path absolute and resolves symbolic links, "." and "..", so the
       // stored folder no longer depends on the working directory.
       l.run.dir = ui::Utf8Path(std::filesystem::canonical(ui::FilePath(v), ec));
       return std::string();
     }},
    {"--lang", "CODE",
     TN("言語 CODE で遊ぶ: %1。指定しなければデスクトップの言語、LANGUAGE、LC_ALL、LC_MESSAGES、LANG "
        "のうち最初に設定されているものの言語（fr_FR.UTF-8 ならフランス語）。C、POSIX か何も設定されていなければ日本語、"
        "ゲームの話さない言語なら英語"),
     [](CommandLine& l, const std::string& v) {
       const std::optional<ui::Language> language = LanguageNamed(v);
       if (!language)
         return ui::Fill(TU("--lang には %1 のどれかを指定してください（「%2」ではなく）"),
                         {ui::LanguageCodes(), ui::Shown(v)});
       l.lang = language;
       return std::string();
     }},
    {"--speed", "N",
     TN("ゲームの時間を実時間の N 倍（0.25 から 1000、0.5 なら半分の速さ）で進める。ミサイル実験の間もそれだけ"
        "短く（遅ければ長く）なる。1 より速いときは 0.3 秒より遅れて鳴る効果音を省く"),
     [](CommandLine& l, const std::string& v) { return ReadSpeed("--speed", v, l.run.speed); }},
    {"--volume", "N",
     TN("効果音を N パーセント（0 から 100）の大きさで鳴らす。指定しなければ 100。0 なら何も鳴らさず、サウンドデバイスも開かない。"
        "--mute があればそちらが勝つ"),
     [](CommandLine& l, const std::string& v) {
       return ReadWhole<int>("--volume", v, kLowestVolume, kHighestVolume, l.run.volume);
     }},
    {"--mute", nullptr, TN("音を鳴らさない。サウンドデバイスは開かない"), Flag<&ui::Options::mute>},
    {"--headless", nullptr,
     TN("ウィンドウシステムもサウンドデバイスも使わず、マシンの速さいっぱいで動く。窓にはリプレイか自動プレイが答える"),
     Flag<&ui::Options::headless>},
    {"--record", "FILE",
     TN("遊びのすべての入力（押す、キー、打った文字、閉じる要求、メッセージボックスへの答え）をゲーム時間と乱数の種とともに "
        "FILE に書く"),
     [](CommandLine& l, const std::string& v) {
       // The name is stored even when empty, but the error returned with it makes ParseCommandLine
       // discard the whole command line.
       l.record = v;
       return v.empty() ? std::string(TU("--record にはファイルの名前を指定してください")) : std::string();
     }},
    {"--replay", "FILE",
     TN("FILE に記録された遊びを、窓ありでもヘッドレスでも、そのとおりにもう一度行う。プログラム、データファイル、mydata.dat "
        "が記録したときと違えば断る。言語は記録したときのもの"),
     [](CommandLine& l, const std::string& v) {
       l.replay = v;
       return v.empty() ? std::string(TU("--replay にはファイルの名前を指定してください")) : std::string();
     }},
    {"--autoplay", "HOURS",
     TN("乱数のプレイヤー（種つき）が、HOURS 時間のゲーム時間のあいだ押せるものを押し、すべてのメッセージボックスに答える"
        "（エンディングのあとはプログラムを始め直して保存された遊びを続ける）。そのあと閉じるときと同じく保存し、ゲーム時間、"
        "実時間、倍率、達したレベル、見たエンディングの一行を表示する"),
     [](CommandLine& l, const std::string& v) {
       // Read into a local first, so autoplayMs has a value only when the hours were accepted.
       std::int64_t ms = 0;
       std::string error = ReadHours("--autoplay", v, ms);
       if (error.empty()) l.autoplayMs = ms;
       return error;
     }},
};

// Options that cannot be given together, and why.
struct Refusal {
  // A pair holds in both directions, so it is listed once. The names are compared as text with the
  // arguments given and must be spelled exactly like them; "-platform" may stand here though it
  // has no row in kOptions.
  const char* first;
  const char* second;
  const char* why;  // by its Japanese
};
// The first row that applies is the one reported, and the help text and manual page print the rows
// in this order. A new row reaches the parser, RefusedTogether and both texts at once.
const Refusal kRefusals[] = {
    {"--help", "--version", TN("答えは一度に一つずつ")},
    {"--speed", "--fast", TN("--fast には決まった速さがなく、--speed には決まった速さがある")},
    {"--record", "--replay", TN("リプレイには記録する入力がない")},
    {"--replay", "--autoplay", TN("遊びの入力はどちらか一方からだけ来る")},
    {"--replay", "--seed", TN("記録にはその遊びの乱数の種が入っている")},
    {"--replay", "--lang", TN("記録にはその遊びの言語が入っている")},
    {"--headless", "--speed", TN("窓がなければ遊びはできるだけ速く進む")},
    {"--headless", "-platform", TN("窓がなければウィンドウシステムもない")},
};

// Options that need one of some others, and why.
struct Requirement {
  // Either of first and second is enough. Unlike a Refusal this works one way: first and second do
  // not need the option in turn.
  const char* option;
  const char* first;
  const char* second;
  const char* why;  // by its Japanese
};
const Requirement kRequirements[] = {
    {"--headless", "--replay", "--autoplay", TN("ほかに窓に答えるものがない")},
};

// The words of text in lines that end before kHelpWidth columns, the lines after the first indented
// to the column where the first starts. A wide character (a Japanese one) takes two columns, and a
// line may break before any of them (but not before a closing mark nor after an opening one), as
// Japanese text breaks; other text breaks at its blanks.
constexpr std::size_t kHelpWidth = 80;

// UTF-8 continuation bytes have the bits 10xxxxxx; any other byte starts a character.
bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One character of UTF-8 text from at.
std::string CharacterAt(const std::string& text, std::size_t at) {
  // The byte at the start is taken whatever it is, so the result is never empty for a position
  // inside the text, and loops that step by its size come to an end even on a stray continuation
  // byte.
  std::size_t end = at + 1;
  while (end < text.size() && Continues(text[end])) ++end;
  return text.substr(at, end - at);
}

// Whether a character of UTF-8 text takes two columns of a terminal: the East Asian wide and
// full-width ones (not the half-width katakana).
bool Wide(const std::string& character) {
  // The code point is rebuilt from the bytes. "ラ" is E3 83 A9: 3, then 3 << 6 | 03 = C3, then C3
  // << 6 | 29 = 30E9 (all hexadecimal), which lies in the second range.
  const auto lead = static_cast<unsigned char>(character[0]);
  // The lowest wide character, U+1100, is E1 84 80 in UTF-8, so ASCII, two-byte characters and
  // those led by E0 are narrow without decoding.
  if (lead < 0xE1) return false;
  char32_t cp = lead & 0x0F;
  std::size_t continuation = 2;
  if (lead >= 0xF0) {
    cp = lead & 0x07;
    continuation = 3;
  }
  // The test on size stops at the end of a character cut short.
  for (std::size_t k = 1; k <= continuation && k < character.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
  // The full-width range ends at U+FF60 because the half-width katakana begin right after the
  // half-width marks that follow it.
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Bytes are no measure here: "ラコ" has six bytes but takes four columns. Padding or indenting a
// text that may be translated has to go by this count.
std::size_t Columns(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::string c = CharacterAt(s, i);
    n += Wide(c) ? 2U : 1U;
    i += c.size();
  }
  return n;
}

// The marks a line never starts with, and those it never ends with.
const std::string kClosingMarks[] = {"、", "。", "，", "）", "」", "："};
// The marks are strings, not chars, because each takes three bytes in UTF-8.
const std::string kOpeningMarks[] = {"（", "「"};

// N is deduced, so one function serves both mark tables, whatever their lengths.
template <std::size_t N>
bool Among(const std::string (&marks)[N], const std::string& c) {
  return std::find(std::begin(marks), std::end(marks), c) != std::end(marks);
}

// Works in two passes: the text is first cut into pieces that must not be broken, then the pieces
// are laid into lines. The caller has already written column columns of the first line, so the
// result starts without an indent and ends without a newline.
std::string Wrapped(const std::string& text, std::size_t column) {
  // A narrow word, or a wide character, together with the marks that must stay beside it.
  // blankBefore says that the text had blanks in front of it.
  struct Piece {
    std::string text;
    bool blankBefore;
  };
  std::vector<Piece> pieces;
  bool blank = false;
  bool opened = false;  // the last piece ends with an opening mark
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      // Several blanks count as one, and blanks at the end vanish, since no piece follows to carry
      // them.
      blank = true;
      ++i;
      continue;
    }
    std::string piece = CharacterAt(text, i);
    i += piece.size();
    // A narrow run ends at a blank or at the first wide character, so "--fast" followed directly
    // by Japanese text becomes a piece of its own.
    if (!Wide(piece)) {
      while (i < text.size() && text[i] != ' ') {
        const std::string c = CharacterAt(text, i);
        if (Wide(c)) break;
        piece += c;
        i += c.size();
      }
    }
    // Glues a closing mark to the piece before it, and whatever follows an opening mark to that
    // mark. "「続き」" gives two pieces, "「続" and "き」", so the line may break between them. A blank in
    // the text still allows a break.
    if ((Among(kClosingMarks, piece) || opened) && !pieces.empty() && !blank)
      pieces.back().text += piece;
    else
      pieces.push_back({piece, blank});
    opened = Among(kOpeningMarks, piece);
    blank = false;
  }
  std::string out;
  // Counts what the caller has written. A line at exactly column has no piece yet, which the tests
  // below use to tell an empty line.
  std::size_t lineLength = column;
  for (const Piece& p : pieces) {
    const std::size_t gap = p.blankBefore ? 1 : 0;
    // With no gap, a wide character at 77 makes 79 and fits, while at 78 it makes 80 and moves
    // down. An empty line never breaks, so a piece too long for the width stands whole on its own
    // line instead of leaving a blank one above it. The gap is dropped at a break.
    if (lineLength > column && lineLength + gap + Columns(p.text) >= kHelpWidth) {
      out += "\n" + std::string(column, ' ');
      lineLength = column;
    } else if (lineLength > column && gap) {
      out += ' ';
      ++lineLength;
    }
    out += p.text;
    lineLength += Columns(p.text);
  }
  return out;
}

// The settings file in the help text and the manual page: where it is and what it holds.
std::string SettingsAbout() {
  // Returned unwrapped and unescaped, because HelpText passes it through Wrapped and ManualPage
  // through Roff.
  return ui::Fill(
      TU("%1（XDG_CONFIG_HOME がなければ %2）に、毎回の起動で使うオプションを一行に一つ「名前 = "
         "値」の形で書いておける（全部で %3 バイトまで）。# から後は注釈。コマンドラインで指定したオプションは"
         "その行に勝ち、それと一緒には指定できないオプションも勝つ。lang の行は、どこにあってもほかの行の"
         "エラーの言語も決める。"),
      {kSettingsPlace, kSettingsFallback, std::to_string(kSettingsMostBytes)});
}
std::string SettingValue(const Setting& s) {
  // An option without an argument is a flag. On the command line its presence is enough, but a
  // settings line needs a value, hence yes or no.
  const char* argument = SettingOption(s).argument;
  return argument ? argument : "yes|no";
}
std::string SettingMeaning(const Setting& s) {
  const char* argument = SettingOption(s).argument;
  if (!argument) return ui::Fill(TU("yes なら %1 と同じ"), {s.option});
  return ui::Fill(TU("%1 %2 と同じ"), {s.option, argument});
}

// Empty lines in the middle are kept, but a final newline adds none: "a\n\nb\n" gives "a", "" and
// "b". An empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Text for the man macros: a backslash is written \e and every hyphen \-, the hyphen-minus of
// options. Japanese has no spaces to break lines at: a line may break beside any wide character
// (\:, an invisible break), but not before a closing mark nor after an opening one.
std::string Roff(const std::string& text) {
  // Works on unescaped text and must be applied once: a second pass would turn the backslashes it
  // wrote into \e. For the same reason macros and font changes are added outside it.
  std::string out;
  // The previous character as it stood in the input, not as escaped; whether a break may come
  // before the next one depends on it.
  std::string before;
  for (std::size_t i = 0; i < text.size();) {
    const std::string c = CharacterAt(text, i);
    i += c.size();
    const bool wide = Wide(c);
    const bool wideBefore = !before.empty() && Wide(before);
    // One wide neighbour is enough for a break, so "を--fast" becomes "を\:\-\-fast", with no break
    // inside the option's name. Beside a blank none is added, since the line can already break
    // there.
    if ((wide || wideBefore) && !before.empty() && before != " " && c != " " && !Among(kClosingMarks, c) &&
        !Among(kOpeningMarks, before))
      out += "\\:";
    if (c == "\\")
      out += "\\e";
    else if (c == "-")
      out += "\\-";
    else
      out += c;
    before = c;
  }
  return out;
}
// The font changes stand outside Roff, which would otherwise print their backslashes. Ending with
// \fR brings back the roman font for the text that follows.
std::string Bold(const std::string& text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + Roff(text) + "\\fR"; }

// What the manual page says besides the tables.
struct Paragraph {
  // Copied to the page as it is, so it must come from Bold or Italic or be escaped already. An
  // empty term makes a plain paragraph instead of a tagged one.
  std::string term;  // in the man macros
  const char* text;  // by its Japanese (the catalogs translate it)
};
const Paragraph kDescription[] = {
    {"",
     TN("ラコは育成シミュレーション。女の子の形をしたミサイル、ラコに名前をつけ、核・研究・修理で育て、丘に登ってくる"
        "訪問者と話し、もらったアイテムを使い、ミサイル実験を受けさせる。五秒ごとに彼女の状態が決まり直し、誰も止めない"
        "暴走はダナエ国への発射で終わる。")},
    {"", TN("育成画面を閉じるとゲームが保存され、タイトル画面の「続き」でその続きから遊べる。")},
};
// These terms are built by Italic at program start, and Roff may consult the mark tables for them.
// Objects of one source file are initialized in the order of their definitions, so the mark tables
// must stay above this array.
const Paragraph kFiles[] = {
    {Italic(kSettingsPlace) + ", " + Italic(kSettingsFallback),
     TN("設定ファイル（上）。ゲームは読むだけで、書くことはない。")},
    {Italic("$XDG_DATA_HOME/rako/mydata.dat") + ", " + Italic("~/.local/share/rako/mydata.dat"),
     TN("インストールしたゲームのセーブ。育成画面を閉じるときに書かれる。ビルドのフォルダから動かしたゲームはプログラムの"
        "フォルダに、--dir DIR のときは DIR/mydata.dat に保存する。")},
    {Italic("/usr/share/games/rako/"),
     TN("パッケージのプログラムのフォルダ: データファイル item.dat、pic.dat、stage1.dat、絵、効果音、そしてセーブを"
        "プレイヤーのデータのフォルダに置かせる印 installed。cmake --install でインストールすると、その接頭辞の下の "
        "share/rako になる。")},
};
const Paragraph kEnvironment[] = {
    {Bold("XDG_CONFIG_HOME"), TN("プレイヤーの設定のフォルダ（絶対パスのとき）。なければ ~/.config。")},
    {Bold("XDG_DATA_HOME"), TN("プレイヤーのデータのフォルダ（絶対パスのとき）。なければ ~/.local/share。")},
    {Bold("LANGUAGE") + ", " + Bold("LC_ALL") + ", " + Bold("LC_MESSAGES") + ", " + Bold("LANG"),
     TN("--lang も設定ファイルの lang もないときのゲームの言語（--lang を見よ）。")},
    {Bold("QT_SCALE_FACTOR"), TN("プレイヤー自身の倍率。--scale がなければそのまま使う。")},
    {Bold("QT_QPA_PLATFORM"),
     TN("ウィンドウシステム。なければ X11 で描き、Wayland のデスクトップでは XWayland を通す。")},
};
// Both the help text and the manual page print the rows in this order, each beginning with the
// code's number.
const ExitCodeRow kExitCodes[] = {
    {kExitAsAsked,
     TN("言われたとおりに終わった: 育成画面を閉じてゲームを保存した、タイトル画面の終了、エンディング、SIGTERM、SIGHUP "
        "か SIGINT（ゲームは閉じるときと同じく保存した）、--help、--version、範囲外の値なしに時間を遊び終えた（またはシグナルで"
        "終わった）自動プレイ、記録した遊びのゲームを保存したリプレイ。")},
    {kExitWentWrong,
     TN("遊びがうまくいかなかった: 同じセーブのフォルダで別のゲームが動いている、リプレイが記録した遊びから外れた、記録を"
        "書ききれなかった、自動プレイが範囲外の値を見つけた、リプレイか自動プレイがデータファイルを読めずにそこで終わった、"
        "ディスプレイがなくなった（ゲームは保存した）。")},
    {kExitNothingRun,
     TN("何も動かさなかった: 知らないオプション、悪い値、一緒には指定できない組み合わせ、設定ファイルの読めない行（または"
        "大きすぎる設定ファイル）、窓を開けないウィンドウシステム、読めないか壊れた記録、ここではリプレイできない記録、"
        "作れない記録。")},
    {kExitNotStored,
     TN("ゲームを保存できなかった: 最後の保存が失敗し、そのあと保存されなかった（ディスクがいっぱい、読み出し専用かなくなった"
        "セーブのフォルダ、ファイルでないものがセーブの場所にある）。シグナルでも、ディスプレイがなくなったときでも、自動"
        "プレイの終わりでも、リプレイや自動プレイの中でも同じで、リプレイと自動プレイは最初に失敗した保存で終わる。その前の"
        "セーブはそのまま残る。1 に当たるときもこのコードになる。")},
};

// What an option does, in the language of the run; --lang's names the languages of the table.
std::string OptionHelp(const Option& o) {
  // Among the option texts only that of --lang has a %1, so the list of languages shows there and
  // nowhere else. It is built at each call, since the separator and the texts depend on the
  // current language.
  std::string languages;
  for (const ui::LanguageRow& row : ui::Language::Table())
    languages += (languages.empty() ? "" : TU("、")) + ui::Fill(TU("%1（%2）"), {row.code, row.name});
  return ui::Fill(ui::Translated(o.help), {languages});
}

// A section's paragraphs, right below its heading (which already starts a paragraph).
std::string Paragraphs(std::span<const Paragraph> paragraphs) {
  // An empty out marks the first paragraph, so the two texts of the description get a single .PP
  // between them. A paragraph with a term gets .TP, the term on a line of its own, then the text.
  std::string out;
  for (const Paragraph& p : paragraphs)
    out += (p.term.empty() ? (out.empty() ? "" : ".PP\n") : ".TP\n" + p.term + "\n") +
           Roff(ui::Translated(p.text)) + "\n";
  return out;
}

}  // namespace

// The view refers to a static table, so it stays valid for the whole run.
std::span<const Option> OptionTable() { return kOptions; }

std::span<const ExitCodeRow> ExitCodeTable() { return kExitCodes; }

// The order of the names does not matter. A name that is in no row gives false, not an error.
bool RefusedTogether(const std::string& one, const std::string& other) {
  for (const Refusal& r : kRefusals)
    if ((one == r.first && other == r.second) || (one == r.second && other == r.first)) return true;
  return false;
}

// The pointer leads into the static table and needs no release. It is null for unknown names and
// also for "-platform", which ParseCommandLine therefore handles before it calls this.
const Option* FindOption(const std::string& name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

std::optional<ui::Language> LanguageNamed(const std::string& value) { return ui::Language::Find(value); }

ui::Language DesktopLanguage(const std::string& value) {
  // Tested ahead of the table, so that "C.UTF-8" counts as no language chosen, just like plain
  // "C".
  if (value == "C" || value.rfind("C.", 0) == 0 || value == "POSIX") return ui::Language::Japanese();
  const std::span<const ui::LanguageRow> table = ui::Language::Table();
  // A code matches as a prefix, so "fr_FR.UTF-8" finds the row "fr". If several codes fit, the
  // first row wins, so the table's order matters.
  for (const ui::LanguageRow& row : table)
    if (value.rfind(row.code, 0) == 0) return ui::Language::Named(row.code);
  // Reached when the desktop names a language that has no row; the first row marked for this case
  // is taken. Japanese remains if no row is marked.
  for (const ui::LanguageRow& row : table)
    if (row.forOtherDesktops) return ui::Language::Named(row.code);
  return ui::Language::Japanese();
}

ui::Language ChooseLanguage(const std::optional<std::string>& option,
                            const std::optional<std::string>& settings,
                            const std::function<const char*(const char*)>& getenv) {
  // A value that names no language is passed over here without a message, and the next source is
  // tried. Refusing a bad --lang is left to the option's own function.
  if (option)
    if (const auto named = LanguageNamed(*option)) return *named;
  if (settings)
    if (const auto named = LanguageNamed(*settings)) return *named;
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(variable);
    // A variable set to the empty string counts as unset. The first with a value decides for good,
    // as DesktopLanguage always answers: a language without a row in LC_ALL gives the fallback
    // even if LANG names a known one.
    if (!value || !*value) continue;
    return DesktopLanguage(value);
  }
  return ui::Language::Japanese();
}

// A plain search that validates nothing and needs no parsed command line. A --lang at the very end
// has no value and gives none; of two, the first is returned, and ParseCommandLine refuses the
// repetition.
std::optional<std::string> LanguageArgument(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--lang") return args[i + 1];
  return std::nullopt;
}

namespace {

std::string GivenTwice(const std::string& option) {
  return ui::Fill(TU("%1 が二度指定されています"), {option});
}

}  // namespace

// Stops at the first problem and then returns no command line at all. The return value, not error,
// tells whether it worked: with no arguments, or with -platform alone, error keeps whatever the
// caller had in it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The toolkit's own choice of window system, as Qt programs take it.
    if (a == "-platform") {
      if (i + 1 >= args.size()) {
        error = TU("-platform にはウィンドウシステムの名前（xcb、wayland、offscreen）を指定してください");
        return std::nullopt;
      }
      // One window system, as every option is given once.
      if (!given.insert(a).second) {
        error = GivenTwice(a);
        return std::nullopt;
      }
      // Name and value are kept as a pair, in the form the toolkit expects them, so this list has
      // either no elements or two.
      line.toolkitArgs.push_back(a);
      line.toolkitArgs.push_back(args[++i]);
      continue;
    }
    const Option* o = FindOption(a);
    if (!o) {
      error = ui::Fill(TU("「%1」というオプションはありません（rako --help でオプションの一覧が出ます）"),
                       {ui::Shown(a)});
      return std::nullopt;
    }
    // insert reports false when the name was there already. The check comes before the value is
    // read, so a repeated option is reported as such even when its value is bad or absent.
    if (!given.insert(a).second) {
      error = GivenTwice(a);
      return std::nullopt;
    }
    std::string value;
    if (o->argument) {
      if (i + 1 >= args.size()) {
        error = ui::Fill(TU("%1 には %2 が要ります"), {a, o->argument});
        return std::nullopt;
      }
      // The next argument is the value whatever it looks like: "--record --fast" names a file
      // "--fast" and does not set the flag.
      value = args[++i];
    }
    error = o->take(line, value);
    if (!error.empty()) return std::nullopt;
  }
  // Combinations are tested after the loop, when given is complete, so the order of the options on
  // the command line makes no difference.
  for (const Refusal& r : kRefusals)
    if (given.count(r.first) && given.count(r.second)) {
      error = ui::Fill(TU("%1 と %2 は一緒に指定できません：%3"), {r.first, r.second, ui::Translated(r.why)});
      return std::nullopt;
    }
  // "--headless" alone is refused here, while "--headless --autoplay 1" passes. This comes after
  // the refusals, so a command line that breaks both kinds of rule gets the refusal's message.
  for (const Requirement& r : kRequirements)
    if (given.count(r.option) && !given.count(r.first) && !given.count(r.second)) {
      error = ui::Fill(TU("%1 には %2 か %3 が要ります：%4"),
                       {r.option, r.first, r.second, ui::Translated(r.why)});
      return std::nullopt;
    }
  return line;
}

// The command line fuzz target reads the refusals and needs back from the English form of this
// text. It relies on headings that start at the left edge, on indented entries, and on the option
// names being the first words of an entry.
std::string HelpText() {
  std::string text =
      TU("使い方: rako [オプション ...]\n\nラコ: 女の子の形をしたミサイルを育てる。\n\nオプション:\n");
  std::size_t width = 0;
  const auto head = [](const Option& o) {
    return std::string(o.name) + (o.argument ? std::string(" ") + o.argument : std::string());
  };
  // The first pass finds the widest head so that the second can align all descriptions.
  // "--autoplay HOURS" has 16 characters; with two blanks before and two after, every description
  // starts at column 20. Counting bytes is right, as these heads are ASCII.
  for (const Option& o : kOptions) width = std::max(width, head(o).size());
  for (const Option& o : kOptions) {
    const std::string h = head(o);
    text += "  " + h + std::string(width - h.size() + 2, ' ') + Wrapped(OptionHelp(o), width + 4) + "\n";
  }
  text += TU("\n一緒には指定できない:\n");
  for (const Refusal& r : kRefusals) {
    // The lead is translated and may hold wide characters, so its width is taken from Columns. In
    // Japanese "  --help と --version: " is 24 bytes but 23 columns.
    const std::string lead = "  " + ui::Fill(TU("%1 と %2: "), {r.first, r.second});
    text += lead + Wrapped(ui::Translated(r.why), Columns(lead)) + "\n";
  }
  text += TU("\n一緒に要る:\n");
  for (const Requirement& r : kRequirements) {
    const std::string lead = "  " + ui::Fill(TU("%1 には %2 か %3: "), {r.option, r.first, r.second});
    text += lead + Wrapped(ui::Translated(r.why), Columns(lead)) + "\n";
  }
  text += TU("\n育成画面のキー:\n");
  std::size_t keyWidth = 0;
  for (const RaisingKey& k : RaisingKeys()) keyWidth = std::max(keyWidth, std::string(k.key).size());
  for (const RaisingKey& k : RaisingKeys()) {
    const std::string lead =
        std::string("  ") + k.key + std::string(keyWidth - std::string(k.key).size() + 2, ' ');
    text += lead + Wrapped(ui::Translated(k.what), Columns(lead)) + "\n";
  }
  text += TU("\n設定ファイル:\n  ");
  // The heading above ends with the first line's two blanks, which is why the wrapping starts at
  // column 2.
  text += Wrapped(SettingsAbout(), 2) + "\n";
  std::size_t settingWidth = 0;
  const auto settingHead = [](const Setting& s) { return std::string(s.name) + " = " + SettingValue(s); };
  for (const Setting& s : SettingTable()) settingWidth = std::max(settingWidth, settingHead(s).size());
  for (const Setting& s : SettingTable()) {
    const std::string h = settingHead(s);
    text += "    " + h + std::string(settingWidth - h.size() + 2, ' ') + SettingMeaning(s) + "\n";
  }
  text += TU("  例:\n");
  for (const std::string& l : Lines(SettingsExample())) text += "    " + l + "\n";
  text += TU("\n終了コード:\n");
  // The 5 is two blanks, one digit and two blanks, so it holds for codes of a single digit.
  for (const ExitCodeRow& row : kExitCodes)
    text += "  " + std::to_string(row.code) + "  " + Wrapped(ui::Translated(row.text), 5) + "\n";
  return text;
}

// Each table text passes through Roff once, while the macros around it are added raw. A macro is
// recognized only at the start of a line, so every part appended here must end with a newline.
std::string ManualPage() {
  // Japanese lines have no spaces to stretch: the Japanese page is set ragged-right, now (.ad l) and
  // at every paragraph, where groff 1.23's macros set the adjustment again from the string AD.
  std::string page =
      std::string(".TH RAKO 6 \"") + RAKO_DATE + "\" \"rako " + RAKO_VERSION + "\" \"" + TU("ゲーム") +
      "\"\n.nh\n" + (ui::CurrentLanguage().isJapanese() ? ".ad l\n.ds AD l\n" : "") + ".SH " +
      TUC("manual page", "名前") + "\nrako \\- " + TU("女の子の形をしたミサイルを育てる") + "\n.SH " +
      TUC("manual page", "書式") + "\n.B rako\n[\\fI" + TUC("synopsis", "オプション") + "\\fR ...]\n.SH " +
      TUC("manual page", "説明") + "\n" + Paragraphs(kDescription);
  page += std::string(".SH ") + TUC("manual page", "オプション") + "\n";
  for (const Option& o : kOptions)
    page += ".TP\n" + Bold(o.name) + (o.argument ? " " + Italic(o.argument) : std::string()) + "\n" +
            Roff(OptionHelp(o)) + "\n";
  page += std::string(".SS ") + TU("一緒には指定できない") + "\n";
  // The names are already in the man macros when Fill puts them in, so the filled line must not go
  // through Roff again; only the reason does.
  for (const Refusal& r : kRefusals)
    page += ".TP\n" + ui::Fill(TU("%1 と %2:"), {Bold(r.first), Bold(r.second)}) + "\n" +
            Roff(ui::Translated(r.why)) + "\n";
  page += std::string(".SS ") + TU("一緒に要る") + "\n";
  for (const Requirement& r : kRequirements)
    page += ".TP\n" + ui::Fill(TU("%1 には %2 か %3:"), {Bold(r.option), Bold(r.first), Bold(r.second)}) +
            "\n" + Roff(ui::Translated(r.why)) + "\n";
  page += std::string(".SH ") + TUC("manual page", "育成画面のキー") + "\n";
  for (const RaisingKey& k : RaisingKeys())
    page += ".TP\n" + Bold(k.key) + "\n" + Roff(ui::Translated(k.what)) + "\n";
  // .RS indents the settings until the .RE appended after the loop; the two must stay paired, or
  // the sections after them shift.
  page += std::string(".SH ") + TUC("manual page", "設定ファイル") + "\n" + Roff(SettingsAbout()) + "\n.RS\n";
  for (const Setting& s : SettingTable())
    page += ".TP\n" + Bold(std::string(s.name) + " =") + " " + Italic(SettingValue(s)) + "\n" +
            Roff(SettingMeaning(s)) + "\n";
  page += std::string(".RE\n.PP\n") + TU("例:") + "\n.PP\n.RS\n.nf\n";
  // These lines stand between .nf and .fi, which keep the example's line breaks instead of filling
  // it into a paragraph. They still need Roff for their hyphens and backslashes.
  for (const std::string& l : Lines(SettingsExample())) page += Roff(l) + "\n";
  page += std::string(".fi\n.RE\n.SH ") + TUC("manual page", "ファイル") + "\n" + Paragraphs(kFiles);
  page += std::string(".SH ") + TUC("manual page", "環境変数") + "\n" + Paragraphs(kEnvironment);
  page += std::string(".SH ") + TUC("manual page", "終了ステータス") + "\n";
  for (const ExitCodeRow& row : kExitCodes)
    page += ".TP\n" + Bold(std::to_string(row.code)) + "\n" + Roff(ui::Translated(row.text)) + "\n";
  return page;
}

std::string VersionText() { return std::string("rako ") + RAKO_VERSION + "\n"; }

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
  T n{};
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
    return ui::Fill(TU("%1 には %2 から %3 までの整数を指定してください（「%4」ではなく）",
                       "%1 needs a whole number from %2 to %3, not \"%4\""),
                    {option, std::to_string(lowest), std::to_string(highest), ui::Shown(value)});
  out = n;
  return {};
}

// A decimal number (digits, and a point with at least one digit after it; no sign, no exponent)
// with at most wholeDigits digits before the point and decimals after it, in units of
// 10^-decimals; none when the text is no such number.
std::optional<std::int64_t> ReadDecimal(const std::string& value, std::size_t wholeDigits,
                                        std::size_t decimals) {
  const std::size_t point = value.find('.');
  const std::string whole = value.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : value.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
      whole.size() > wholeDigits || fraction.size() > decimals ||
      (point != std::string::npos && fraction.empty()))
    return std::nullopt;
  std::int64_t n = whole.empty() ? 0 : std::stoll(whole);
  for (std::size_t i = 0; i < decimals; ++i) n = n * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  return n;
}

// A number of hours with at most six decimals, from 0.001 to 100000, as milliseconds of game
// time; or an error message naming the option.
std::string ReadHours(const std::string& option, const std::string& value, std::int64_t& ms) {
  constexpr std::int64_t kMicroHours = 1'000'000;
  constexpr std::int64_t kHourMs = 3'600'000;
  const std::optional<std::int64_t> hours = ReadDecimal(value, 6, 6);
  if (!hours || *hours < kMicroHours / 1000 || *hours > 100000 * kMicroHours)
    return ui::Fill(
        TU("%1 には 0.001 から 100000 までの時間数（24 や 0.5 など）を指定してください（「%2」ではなく）",
           "%1 needs a number of hours from 0.001 to 100000 (such as 24 or 0.5), not \"%2\""),
        {option, ui::Shown(value)});
  ms = *hours / kMicroHours * kHourMs + *hours % kMicroHours * kHourMs / kMicroHours;
  return {};
}

// A speed with at most three decimals, from the clock's slowest (a quarter of real time) to its
// fastest; or an error message naming the option.
std::string ReadSpeed(const std::string& option, const std::string& value, double& speed) {
  constexpr std::int64_t kThousandths = 1000;
  const std::optional<std::int64_t> n = ReadDecimal(value, 4, 3);
  if (!n || *n < std::llround(ui::Clock::kSlowestSpeed * kThousandths) ||
      *n > std::llround(ui::Clock::kFastestSpeed * kThousandths))
    return ui::Fill(TU("%1 には 0.25 から 1000 までの数（0.5 や 2 など）を指定してください（「%2」ではなく）",
                       "%1 needs a number from 0.25 to 1000 (such as 0.5 or 2), not \"%2\""),
                    {option, ui::Shown(value)});
  speed = static_cast<double>(*n) / kThousandths;
  return {};
}

// Sets a flag of the command line, or of the options the layer applies.
bool& FieldOf(CommandLine& line, bool CommandLine::*field) { return line.*field; }
bool& FieldOf(CommandLine& line, bool ui::Options::*field) { return line.run.*field; }
template <auto field>
std::string Flag(CommandLine& line, const std::string&) {
  FieldOf(line, field) = true;
  return {};
}

// The options, in the order the help text lists them.
const Option kOptions[] = {
    {"--help", nullptr, "この表を表示して終わる", "shows this help and exits", Flag<&CommandLine::help>},
    {"--version", nullptr, "プログラムのバージョンを表示して終わる", "shows the program's version and exits",
     Flag<&CommandLine::version>},
    {"--seed", "N", "乱数の種を N（0 から 2^64-1）にする。同じ遊びをもう一度できる",
     "seeds the random generator with N (0 to 2^64-1), for a run that can be played again",
     [](CommandLine& l, const std::string& v) {
       std::uint64_t n = 0;
       std::string error = ReadWhole<std::uint64_t>("--seed", v, 0, UINT64_MAX, n);
       if (error.empty()) l.run.seed = n;
       return error;
     }},
    {"--fast", nullptr,
     "ゲームの時間をマシンの速さいっぱいに進め、描くのは画面のフレームごとに一度まで。0.3 秒より遅れて鳴る効果音は省く",
     "runs game time as fast as the machine goes, painting at most once per screen frame; a sound cue that "
     "would start more than 0.3 s late is left out",
     Flag<&ui::Options::fast>},
    {"--scale", "N",
     "すべての窓・絵・文字を N 倍（1 から 4）の大きさで描く。指定しなければ、育成画面が画面の高さの 60% "
     "以内に収まる最大の倍率（設定された QT_SCALE_FACTOR は保たれる）",
     "draws every window, picture and text N times its size (1 to 4); without it, the largest "
     "size at which the raising screen takes at most 60% of the screen's height (a "
     "QT_SCALE_FACTOR you set is kept)",
     [](CommandLine& l, const std::string& v) {
       int n = 0;
       std::string error = ReadWhole("--scale", v, kLowestScale, kHighestScale, n);
       if (error.empty()) l.run.scale = n;
       return error;
     }},
    {"--dir", "DIR", "ゲームのファイルをプログラムのフォルダでなくフォルダ DIR から読み、セーブもそこに置く",
     "reads the game's files from the folder DIR and keeps the save there, instead of the "
     "program folder",
     [](CommandLine& l, const std::string& v) {
       std::error_code ec;
       if (v.empty() || !std::filesystem::is_directory(ui::FilePath(v), ec))
         return ui::Fill(TU("--dir には存在するフォルダを指定してください（「%1」ではなく）",
                            "--dir needs a folder that exists, not \"%1\""),
                         {ui::Shown(v)});
       l.run.dir = ui::Utf8Path(std::filesystem::canonical(ui::FilePath(v), ec));
       return std::string();
     }},
    {"--lang", "ja|en",
     "日本語（ja）か英語（en）で遊ぶ。指定しなければデスクトップの言語: LANGUAGE、LC_ALL、LC_MESSAGES、LANG "
     "のうち最初に設定されているものが ja で始まるか C、POSIX なら、または何も設定されていなければ日本語、ほかの言語なら英語",
     "speaks Japanese (ja) or English (en); without it, the desktop's language: the first of LANGUAGE, "
     "LC_ALL, LC_MESSAGES and LANG that is set, Japanese for ja..., C or POSIX (or none set), English for "
     "any other",
     [](CommandLine& l, const std::string& v) {
       const std::optional<ui::Language> language = LanguageNamed(v);
       if (!language)
         return ui::Fill(TU("--lang には ja か en を指定してください（「%1」ではなく）",
                            "--lang needs ja or en, not \"%1\""),
                         {ui::Shown(v)});
       l.lang = language;
       return std::string();
     }},
    {"--speed", "N",
     "ゲームの時間を実時間の N 倍（0.25 から 1000、0.5 なら半分の速さ）で進める。ミサイル実験の間もそれだけ"
     "短く（遅ければ長く）なる。1 より速いときは 0.3 秒より遅れて鳴る効果音を省く",
     "runs game time N times as fast as real time (0.25 to 1000; 0.5 is half as fast); the missile "
     "test's pauses shorten with it (or lengthen), and above 1 a sound cue that would start more than "
     "0.3 s late is left out",
     [](CommandLine& l, const std::string& v) { return ReadSpeed("--speed", v, l.run.speed); }},
    {"--volume", "N",
     "効果音を N パーセント（0 から 100）の大きさで鳴らす。指定しなければ 100。0 なら何も鳴らさず、サウンドデバイスも開かない。"
     "--mute があればそちらが勝つ",
     "plays the sound cues at N percent (0 to 100) of their loudness, 100 without it; 0 plays nothing "
     "and opens no sound device; --mute wins over it",
     [](CommandLine& l, const std::string& v) {
       return ReadWhole<int>("--volume", v, kLowestVolume, kHighestVolume, l.run.volume);
     }},
    {"--mute", nullptr, "音を鳴らさない。サウンドデバイスは開かない",
     "plays no sound: no sound device is opened", Flag<&ui::Options::mute>},
    {"--headless", nullptr,
     "ウィンドウシステムもサウンドデバイスも使わず、マシンの速さいっぱいで動く。窓にはリプレイか自動プレイが答える",
     "runs with no window system and no sound device, as fast as the machine goes; a replay or the "
     "autoplay answers the windows",
     Flag<&ui::Options::headless>},
    {"--record", "FILE",
     "遊びのすべての入力（押す、キー、打った文字、閉じる要求、メッセージボックスへの答え）をゲーム時間と乱数の種とともに "
     "FILE に書く",
     "writes every input of the run (presses, keys, typed text, close requests, answers to message "
     "boxes) with its game time, and the seed, to FILE",
     [](CommandLine& l, const std::string& v) {
       l.record = v;
       return v.empty() ? std::string(TU("--record にはファイルの名前を指定してください",
                                         "--record needs the name of a file"))
                        : std::string();
     }},
    {"--replay", "FILE",
     "FILE に記録された遊びを、窓ありでもヘッドレスでも、そのとおりにもう一度行う。プログラム、データファイル、mydata.dat "
     "が記録したときと違えば断る。言語は記録したときのもの",
     "plays the run recorded in FILE again, exactly, with windows or headless; refused when the "
     "program, its data files or mydata.dat are not the recorded run's; it speaks the recorded run's language",
     [](CommandLine& l, const std::string& v) {
       l.replay = v;
       return v.empty() ? std::string(TU("--replay にはファイルの名前を指定してください",
                                         "--replay needs the name of a file"))
                        : std::string();
     }},
    {"--autoplay", "HOURS",
     "乱数のプレイヤー（種つき）が、HOURS 時間のゲーム時間のあいだ押せるものを押し、すべてのメッセージボックスに答える"
     "（エンディングのあとはプログラムを始め直して保存された遊びを続ける）。そのあと閉じるときと同じく保存し、ゲーム時間、"
     "実時間、倍率、達したレベル、見たエンディングの一行を表示する",
     "a random player (seeded) presses whatever a player can reach and answers every message box for "
     "HOURS of game time (after an ending the program starts again and continues the stored game), then "
     "stores the game as the closing does and prints one line: game time, wall time, speed-up, levels "
     "reached, endings seen",
     [](CommandLine& l, const std::string& v) {
       std::int64_t ms = 0;
       std::string error = ReadHours("--autoplay", v, ms);
       if (error.empty()) l.autoplayMs = ms;
       return error;
     }},
};

// Options that cannot be given together, and why.
struct Refusal {
  const char* first;
  const char* second;
  const char* whyJa;
  const char* why;
};
const Refusal kRefusals[] = {
    {"--help", "--version", "答えは一度に一つずつ", "ask for one answer at a time"},
    {"--speed", "--fast", "--fast には決まった速さがなく、--speed には決まった速さがある",
     "--fast has no pace, --speed a fixed one"},
    {"--record", "--replay", "リプレイには記録する入力がない", "a replay gives no input to record"},
    {"--replay", "--autoplay", "遊びの入力はどちらか一方からだけ来る",
     "a run takes its inputs from one of them only"},
    {"--replay", "--seed", "記録にはその遊びの乱数の種が入っている",
     "the recording carries the seed of its run"},
    {"--replay", "--lang", "記録にはその遊びの言語が入っている",
     "the recording carries the language of its run"},
    {"--headless", "--speed", "窓がなければ遊びはできるだけ速く進む",
     "without windows a run goes as fast as it can"},
    {"--headless", "-platform", "窓がなければウィンドウシステムもない",
     "without windows there is no window system"},
};

// Options that need one of some others, and why.
struct Requirement {
  const char* option;
  const char* first;
  const char* second;
  const char* whyJa;
  const char* why;
};
const Requirement kRequirements[] = {
    {"--headless", "--replay", "--autoplay", "ほかに窓に答えるものがない",
     "nothing else answers the windows"},
};

// The words of text in lines that end before kHelpWidth columns, the lines after the first indented
// to the column where the first starts. A character outside ASCII takes two columns, and a line may
// break before any of them (but not before a closing mark), as Japanese text breaks.
constexpr std::size_t kHelpWidth = 80;

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t Columns(const std::string& s) {
  std::size_t n = 0;
  for (char c : s)
    if (!Continues(c)) n += static_cast<unsigned char>(c) < 0x80 ? 1 : 2;
  return n;
}

// One character of UTF-8 text from at.
std::string CharacterAt(const std::string& text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && Continues(text[end])) ++end;
  return text.substr(at, end - at);
}

// The marks a line never starts with.
const std::string kClosingMarks[] = {"、", "。", "，", "）", "」", "："};

std::string Wrapped(const std::string& text, std::size_t column) {
  const auto& closing = kClosingMarks;
  struct Piece {
    std::string text;
    bool blankBefore;
  };
  std::vector<Piece> pieces;
  bool blank = false;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      blank = true;
      ++i;
      continue;
    }
    std::string piece;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      while (i < text.size() && text[i] != ' ' && static_cast<unsigned char>(text[i]) < 0x80)
        piece += text[i++];
    } else {
      piece = CharacterAt(text, i);
      i += piece.size();
    }
    const bool closes = std::find(std::begin(closing), std::end(closing), piece) != std::end(closing);
    if (closes && !pieces.empty() && !blank)
      pieces.back().text += piece;
    else
      pieces.push_back({piece, blank});
    blank = false;
  }
  std::string out;
  std::size_t lineLength = column;
  for (const Piece& p : pieces) {
    const std::size_t gap = p.blankBefore ? 1 : 0;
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
  return ui::Fill(
      TU("%1（XDG_CONFIG_HOME がなければ %2）に、毎回の起動で使うオプションを一行に一つ「名前 = "
         "値」の形で書いておける（全部で %3 バイトまで）。# から後は注釈。コマンドラインで指定したオプションは"
         "その行に勝ち、それと一緒には指定できないオプションも勝つ。lang の行は、どこにあってもほかの行の"
         "エラーの言語も決める。",
         "%1 (without XDG_CONFIG_HOME, %2) keeps options for every run: one \"name = value\" line "
         "each (at most %3 bytes in all), and # starts a comment. An option given on the command line "
         "overrides its line, as does an option refused together with it. The lang line, wherever it "
         "stands, also words the errors of the other lines."),
      {kSettingsPlace, kSettingsFallback, std::to_string(kSettingsMostBytes)});
}
std::string SettingValue(const Setting& s) {
  const char* argument = SettingOption(s).argument;
  return argument ? argument : "yes|no";
}
std::string SettingMeaning(const Setting& s) {
  const char* argument = SettingOption(s).argument;
  if (!argument) return ui::Fill(TU("yes なら %1 と同じ", "as %1, when yes"), {s.option});
  return ui::Fill(TU("%1 %2 と同じ", "as %1 %2"), {s.option, argument});
}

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
// options. Japanese has no spaces to break lines at: a line may break beside any character outside
// ASCII (\:, an invisible break), but not before a closing mark nor after an opening one.
std::string Roff(const std::string& text) {
  static const std::string opening[] = {"（", "「"};
  const auto in = [](const auto& marks, const std::string& c) {
    return std::find(std::begin(marks), std::end(marks), c) != std::end(marks);
  };
  std::string out;
  std::string before;
  for (std::size_t i = 0; i < text.size();) {
    const std::string c = CharacterAt(text, i);
    i += c.size();
    const bool wide = static_cast<unsigned char>(c[0]) >= 0x80;
    const bool wideBefore = !before.empty() && static_cast<unsigned char>(before[0]) >= 0x80;
    if ((wide || wideBefore) && !before.empty() && before != " " && c != " " && !in(kClosingMarks, c) &&
        !in(opening, before))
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
std::string Bold(const std::string& text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + Roff(text) + "\\fR"; }

// What the manual page says besides the tables.
struct Paragraph {
  std::string term;  // in the man macros
  const char* japanese;
  const char* english;
};
const Paragraph kDescription[] = {
    {"",
     "ラコは育成シミュレーション。女の子の形をしたミサイル、ラコに名前をつけ、核・研究・修理で育て、丘に登ってくる"
     "訪問者と話し、もらったアイテムを使い、ミサイル実験を受けさせる。五秒ごとに彼女の状態が決まり直し、誰も止めない"
     "暴走はダナエ国への発射で終わる。",
     "Rako (ラコ) is a raising simulation. The player names Rako, a missile shaped like a girl, trains her "
     "with the buttons Nuclear, Research and Repair, answers the visitors who climb her hill and hand her items, "
     "and puts her through missile tests. Every five seconds her condition is weighed again from her stats; "
     "a runaway that nobody stops counts down to her launch against the country of Danae, and a verdict "
     "ends the raising."},
    {"", "育成画面を閉じるとゲームが保存され、タイトル画面の「続き」でその続きから遊べる。",
     "Closing the raising screen stores the game, and the title screen's \"Continue (poromi)\" continues it."},
};
const Paragraph kFiles[] = {
    {Italic(kSettingsPlace) + ", " + Italic(kSettingsFallback),
     "設定ファイル（上）。ゲームは読むだけで、書くことはない。",
     "the settings file, above; the game reads it and never writes it."},
    {Italic("$XDG_DATA_HOME/rako/mydata.dat") + ", " + Italic("~/.local/share/rako/mydata.dat"),
     "インストールしたゲームのセーブ。育成画面を閉じるときに書かれる。ビルドのフォルダから動かしたゲームはプログラムの"
     "フォルダに、--dir DIR のときは DIR/mydata.dat に保存する。",
     "the save of an installed game, written when the raising screen closes. A game run from its build "
     "folder keeps it in its program folder, and with --dir DIR it is DIR/mydata.dat."},
    {Italic("/usr/share/games/rako/"),
     "パッケージのプログラムのフォルダ: データファイル item.dat、pic.dat、stage1.dat、絵、効果音、そしてセーブを"
     "プレイヤーのデータのフォルダに置かせる印 installed。cmake --install でインストールすると、その接頭辞の下の "
     "share/rako になる。",
     "the program folder of the package: the data files item.dat, pic.dat and stage1.dat, the pictures, the "
     "sound cues, and the marker installed, which sends the save to the player's data folder. An install "
     "with cmake --install puts it in share/rako below its prefix."},
};
const Paragraph kEnvironment[] = {
    {Bold("XDG_CONFIG_HOME"), "プレイヤーの設定のフォルダ（絶対パスのとき）。なければ ~/.config。",
     "the folder of the player's settings, where an absolute path; else ~/.config."},
    {Bold("XDG_DATA_HOME"), "プレイヤーのデータのフォルダ（絶対パスのとき）。なければ ~/.local/share。",
     "the folder of the player's data, where an absolute path; else ~/.local/share."},
    {Bold("LANGUAGE") + ", " + Bold("LC_ALL") + ", " + Bold("LC_MESSAGES") + ", " + Bold("LANG"),
     "--lang も設定ファイルの lang もないときのゲームの言語（--lang を見よ）。",
     "the game's language where neither --lang nor the settings file's lang names one (see --lang)."},
    {Bold("QT_SCALE_FACTOR"), "プレイヤー自身の倍率。--scale がなければそのまま使う。",
     "a scale of the player's own, kept when --scale is not given."},
    {Bold("QT_QPA_PLATFORM"),
     "ウィンドウシステム。なければ X11 で描き、Wayland のデスクトップでは XWayland を通す。",
     "the window system; without it the game draws through X11, on a Wayland desktop through XWayland."},
};
const ExitCodeRow kExitCodes[] = {
    {kExitAsAsked,
     "言われたとおりに終わった: 育成画面を閉じてゲームを保存した、タイトル画面の終了、エンディング、SIGTERM、SIGHUP "
     "か SIGINT（ゲームは閉じるときと同じく保存した）、--help、--version、範囲外の値なしに時間を遊び終えた（またはシグナルで"
     "終わった）自動プレイ、記録した遊びのゲームを保存したリプレイ。",
     "the program ended as asked: the raising screen closed with the game stored, the title screen's quit, an "
     "ending, SIGTERM, SIGHUP or SIGINT (the game stored as the closing stores it), --help, --version, an "
     "autoplay that played its hours (or was ended by a signal) with every stat in bounds, a replay that "
     "stored the recorded run's game."},
    {kExitWentWrong,
     "遊びがうまくいかなかった: 同じセーブのフォルダで別のゲームが動いている、リプレイが記録した遊びから外れた、記録を"
     "書ききれなかった、自動プレイが範囲外の値を見つけた、リプレイか自動プレイがデータファイルを読めずにそこで終わった、"
     "ディスプレイがなくなった（ゲームは保存した）。",
     "the run went wrong: another copy runs on the same save folder, a replay left its recorded run, a "
     "recording could not be written whole, the autoplay found a stat out of bounds, a replay or an autoplay "
     "could not load the data files and ended there, the display went away (the game stored)."},
    {kExitNothingRun,
     "何も動かさなかった: 知らないオプション、悪い値、一緒には指定できない組み合わせ、設定ファイルの読めない行（または"
     "大きすぎる設定ファイル）、窓を開けないウィンドウシステム、読めないか壊れた記録、ここではリプレイできない記録、"
     "作れない記録。",
     "nothing was run: an unknown option, a bad value or a refused combination, a line of the settings file "
     "that cannot be read (or a settings file too large), a window system the game cannot open windows on, a "
     "recording that cannot be read or is damaged or cannot be replayed here, a recording that cannot be "
     "made."},
    {kExitNotStored,
     "ゲームを保存できなかった: 最後の保存が失敗し、そのあと保存されなかった（ディスクがいっぱい、読み出し専用かなくなった"
     "セーブのフォルダ、ファイルでないものがセーブの場所にある）。シグナルでも、ディスプレイがなくなったときでも、自動"
     "プレイの終わりでも、リプレイや自動プレイの中でも同じで、リプレイと自動プレイは最初に失敗した保存で終わる。その前の"
     "セーブはそのまま残る。1 に当たるときもこのコードになる。",
     "the game was not stored: the last save failed (a full disk, a save folder that is read-only or gone, "
     "something that is not a file in the save's place) and nothing stored the game after it, whether at a "
     "signal, when the display went away, at the autoplay's end or within a replay or an autoplay (which end "
     "at the first save that fails); the save before it is left whole, and this code is given where 1 holds "
     "too."},
};

// A section's paragraphs, right below its heading (which already starts a paragraph).
std::string Paragraphs(std::span<const Paragraph> paragraphs) {
  std::string out;
  for (const Paragraph& p : paragraphs)
    out += (p.term.empty() ? (out.empty() ? "" : ".PP\n") : ".TP\n" + p.term + "\n") +
           Roff(TU(p.japanese, p.english)) + "\n";
  return out;
}

}  // namespace

std::span<const Option> OptionTable() { return kOptions; }

std::span<const ExitCodeRow> ExitCodeTable() { return kExitCodes; }

bool RefusedTogether(const std::string& one, const std::string& other) {
  for (const Refusal& r : kRefusals)
    if ((one == r.first && other == r.second) || (one == r.second && other == r.first)) return true;
  return false;
}

const Option* FindOption(const std::string& name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

std::optional<ui::Language> LanguageNamed(const std::string& value) {
  if (value == "ja") return ui::Language::Japanese;
  if (value == "en") return ui::Language::English;
  return std::nullopt;
}

ui::Language ChooseLanguage(const std::optional<std::string>& option,
                            const std::optional<std::string>& settings,
                            const std::function<const char*(const char*)>& getenv) {
  if (option)
    if (const auto named = LanguageNamed(*option)) return *named;
  if (settings)
    if (const auto named = LanguageNamed(*settings)) return *named;
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(variable);
    if (!value || !*value) continue;
    const std::string v = value;
    const bool japanese = v.rfind("ja", 0) == 0 || v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX";
    return japanese ? ui::Language::Japanese : ui::Language::English;
  }
  return ui::Language::Japanese;
}

std::optional<std::string> LanguageArgument(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--lang") return args[i + 1];
  return std::nullopt;
}

namespace {

std::string GivenTwice(const std::string& option) {
  return ui::Fill(TU("%1 が二度指定されています", "%1 is given twice"), {option});
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The toolkit's own choice of window system, as Qt programs take it.
    if (a == "-platform") {
      if (i + 1 >= args.size()) {
        error = TU("-platform にはウィンドウシステムの名前（xcb、wayland、offscreen）を指定してください",
                   "-platform needs the name of a window system (xcb, wayland, offscreen)");
        return std::nullopt;
      }
      // One window system, as every option is given once.
      if (!given.insert(a).second) {
        error = GivenTwice(a);
        return std::nullopt;
      }
      line.toolkitArgs.push_back(a);
      line.toolkitArgs.push_back(args[++i]);
      continue;
    }
    const Option* o = FindOption(a);
    if (!o) {
      error = ui::Fill(TU("「%1」というオプションはありません（rako --help でオプションの一覧が出ます）",
                          "unknown option \"%1\" (rako --help lists the options)"),
                       {ui::Shown(a)});
      return std::nullopt;
    }
    if (!given.insert(a).second) {
      error = GivenTwice(a);
      return std::nullopt;
    }
    std::string value;
    if (o->argument) {
      if (i + 1 >= args.size()) {
        error = ui::Fill(TU("%1 には %2 が要ります", "%1 needs %2"), {a, o->argument});
        return std::nullopt;
      }
      value = args[++i];
    }
    error = o->take(line, value);
    if (!error.empty()) return std::nullopt;
  }
  for (const Refusal& r : kRefusals)
    if (given.count(r.first) && given.count(r.second)) {
      error = ui::Fill(TU("%1 と %2 は一緒に指定できません：%3", "%1 and %2 cannot be given together: %3"),
                       {r.first, r.second, ui::InEnglish() ? r.why : r.whyJa});
      return std::nullopt;
    }
  for (const Requirement& r : kRequirements)
    if (given.count(r.option) && !given.count(r.first) && !given.count(r.second)) {
      error = ui::Fill(TU("%1 には %2 か %3 が要ります：%4", "%1 needs %2 or %3: %4"),
                       {r.option, r.first, r.second, ui::InEnglish() ? r.why : r.whyJa});
      return std::nullopt;
    }
  return line;
}

std::string HelpText() {
  const bool english = ui::InEnglish();
  std::string text =
      english ? "Usage: rako [option ...]\n\nRako: raise a missile shaped like a girl.\n\nOptions:\n"
              : "使い方: rako [オプション ...]\n\nラコ: 女の子の形をしたミサイルを育てる。\n\nオプション:\n";
  std::size_t width = 0;
  const auto head = [](const Option& o) {
    return std::string(o.name) + (o.argument ? std::string(" ") + o.argument : std::string());
  };
  for (const Option& o : kOptions) width = std::max(width, head(o).size());
  for (const Option& o : kOptions) {
    const std::string h = head(o);
    text += "  " + h + std::string(width - h.size() + 2, ' ') +
            Wrapped(english ? o.help : o.helpJa, width + 4) + "\n";
  }
  text += english ? "\nRefused together:\n" : "\n一緒には指定できない:\n";
  for (const Refusal& r : kRefusals) {
    const std::string lead = std::string("  ") + r.first + (english ? " with " : " と ") + r.second + ": ";
    text += lead + Wrapped(english ? r.why : r.whyJa, Columns(lead)) + "\n";
  }
  text += english ? "\nNeeded together:\n" : "\n一緒に要る:\n";
  for (const Requirement& r : kRequirements) {
    const std::string lead = std::string("  ") + r.option + (english ? " needs " : " には ") + r.first +
                             (english ? " or " : " か ") + r.second + ": ";
    text += lead + Wrapped(english ? r.why : r.whyJa, Columns(lead)) + "\n";
  }
  text += english ? "\nKeys on the raising screen:\n" : "\n育成画面のキー:\n";
  std::size_t keyWidth = 0;
  for (const RaisingKey& k : RaisingKeys()) keyWidth = std::max(keyWidth, std::string(k.key).size());
  for (const RaisingKey& k : RaisingKeys()) {
    const std::string lead =
        std::string("  ") + k.key + std::string(keyWidth - std::string(k.key).size() + 2, ' ');
    text += lead + Wrapped(english ? k.what : k.whatJa, Columns(lead)) + "\n";
  }
  text += english ? "\nSettings file:\n  " : "\n設定ファイル:\n  ";
  text += Wrapped(SettingsAbout(), 2) + "\n";
  std::size_t settingWidth = 0;
  const auto settingHead = [](const Setting& s) { return std::string(s.name) + " = " + SettingValue(s); };
  for (const Setting& s : SettingTable()) settingWidth = std::max(settingWidth, settingHead(s).size());
  for (const Setting& s : SettingTable()) {
    const std::string h = settingHead(s);
    text += "    " + h + std::string(settingWidth - h.size() + 2, ' ') + SettingMeaning(s) + "\n";
  }
  text += english ? "  For example:\n" : "  例:\n";
  for (const std::string& l : Lines(SettingsExample())) text += "    " + l + "\n";
  text += english ? "\nExit codes:\n" : "\n終了コード:\n";
  for (const ExitCodeRow& row : kExitCodes)
    text += "  " + std::to_string(row.code) + "  " + Wrapped(TU(row.japanese, row.english), 5) + "\n";
  return text;
}

std::string ManualPage() {
  const bool english = ui::InEnglish();
  // Japanese lines have no spaces to stretch: the Japanese page is set ragged-right, now (.ad l) and
  // at every paragraph, where groff 1.23's macros set the adjustment again from the string AD.
  std::string page = std::string(".TH RAKO 6 \"") + RAKO_DATE + "\" \"rako " + RAKO_VERSION + "\" \"" +
                     TU("ゲーム", "Games") + "\"\n.nh\n" + TU(".ad l\n.ds AD l\n", "") + ".SH " +
                     TU("名前", "NAME") + "\nrako \\- " +
                     TU("女の子の形をしたミサイルを育てる", "raise a missile shaped like a girl") + "\n.SH " +
                     TU("書式", "SYNOPSIS") + "\n.B rako\n[\\fI" + TU("オプション", "option") +
                     "\\fR ...]\n.SH " + TU("説明", "DESCRIPTION") + "\n" + Paragraphs(kDescription);
  page += std::string(".SH ") + TU("オプション", "OPTIONS") + "\n";
  for (const Option& o : kOptions)
    page += ".TP\n" + Bold(o.name) + (o.argument ? " " + Italic(o.argument) : std::string()) + "\n" +
            Roff(english ? o.help : o.helpJa) + "\n";
  page += std::string(".SS ") + TU("一緒には指定できない", "Refused together") + "\n";
  for (const Refusal& r : kRefusals)
    page += ".TP\n" + Bold(r.first) + TU(" と ", " with ") + Bold(r.second) + ":\n" +
            Roff(english ? r.why : r.whyJa) + "\n";
  page += std::string(".SS ") + TU("一緒に要る", "Needed together") + "\n";
  for (const Requirement& r : kRequirements)
    page += ".TP\n" + Bold(r.option) + TU(" には ", " needs ") + Bold(r.first) + TU(" か ", " or ") +
            Bold(r.second) + ":\n" + Roff(english ? r.why : r.whyJa) + "\n";
  page += std::string(".SH ") + TU("育成画面のキー", "KEYS ON THE RAISING SCREEN") + "\n";
  for (const RaisingKey& k : RaisingKeys())
    page += ".TP\n" + Bold(k.key) + "\n" + Roff(english ? k.what : k.whatJa) + "\n";
  page +=
      std::string(".SH ") + TU("設定ファイル", "SETTINGS FILE") + "\n" + Roff(SettingsAbout()) + "\n.RS\n";
  for (const Setting& s : SettingTable())
    page += ".TP\n" + Bold(std::string(s.name) + " =") + " " + Italic(SettingValue(s)) + "\n" +
            Roff(SettingMeaning(s)) + "\n";
  page += std::string(".RE\n.PP\n") + TU("例:", "For example:") + "\n.PP\n.RS\n.nf\n";
  for (const std::string& l : Lines(SettingsExample())) page += Roff(l) + "\n";
  page += std::string(".fi\n.RE\n.SH ") + TU("ファイル", "FILES") + "\n" + Paragraphs(kFiles);
  page += std::string(".SH ") + TU("環境変数", "ENVIRONMENT") + "\n" + Paragraphs(kEnvironment);
  page += std::string(".SH ") + TU("終了ステータス", "EXIT STATUS") + "\n";
  for (const ExitCodeRow& row : kExitCodes)
    page += ".TP\n" + Bold(std::to_string(row.code)) + "\n" + Roff(TU(row.japanese, row.english)) + "\n";
  return page;
}

std::string VersionText() { return std::string("rako ") + RAKO_VERSION + "\n"; }

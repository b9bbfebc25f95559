#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/language.h"

namespace {

// A whole number from lowest to highest, or an error message naming the option.
template <typename T>
std::string ReadWhole(const std::string& option, const std::string& value, T lowest, T highest, T& out) {
  T n{};
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
    return ui::Fill(TU("%1 には %2 から %3 までの整数を指定してください（「%4」ではなく）",
                       "%1 needs a whole number from %2 to %3, not \"%4\""),
                    {option, std::to_string(lowest), std::to_string(highest), value});
  out = n;
  return {};
}

// A number of hours with at most six decimals, from 0.001 to 100000, as milliseconds of game
// time; or an error message naming the option.
std::string ReadHours(const std::string& option, const std::string& value, std::int64_t& ms) {
  const std::string error = ui::Fill(
      TU("%1 には 0.001 から 100000 までの時間数（24 や 0.5 など）を指定してください（「%2」ではなく）",
         "%1 needs a number of hours from 0.001 to 100000 (such as 24 or 0.5), not \"%2\""),
      {option, value});
  const std::size_t point = value.find('.');
  const std::string whole = value.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : value.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) || whole.size() > 6 ||
      fraction.size() > 6 || (point != std::string::npos && fraction.empty()))
    return error;
  constexpr std::int64_t kHourMs = 3'600'000;
  std::int64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  const std::int64_t w = whole.empty() ? 0 : std::stoll(whole);
  const std::int64_t f = fraction.empty() ? 0 : std::stoll(fraction);
  const std::int64_t total = w * kHourMs + f * kHourMs / scale;
  if (total < kHourMs / 1000 || w > 100000 || (w == 100000 && f > 0)) return error;
  ms = total;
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
    {"--help", nullptr, "この表を表示して終わる", "shows this table and ends", Flag<&CommandLine::help>},
    {"--version", nullptr, "プログラムのバージョンを表示して終わる", "shows the program's version and ends",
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
       if (v.empty() || !std::filesystem::is_directory(v, ec))
         return ui::Fill(TU("--dir には存在するフォルダを指定してください（「%1」ではなく）",
                            "--dir needs a folder that exists, not \"%1\""),
                         {v});
       l.run.dir = std::filesystem::canonical(v, ec).string();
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
                         {v});
       l.lang = language;
       return std::string();
     }},
    {"--speed", "N",
     "ゲームの時間を実時間の N 倍（1 から 1000）で進める。ミサイル実験の間もそれだけ短くなり、0.3 "
     "秒より遅れて鳴る効果音は省く",
     "runs game time N times as fast as real time (1 to 1000); the missile test's pauses shorten with "
     "it, and a sound cue that would start more than 0.3 s late is left out",
     [](CommandLine& l, const std::string& v) { return ReadWhole<int>("--speed", v, 1, 1000, l.run.speed); }},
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

std::string Wrapped(const std::string& text, std::size_t column) {
  static const std::string closing[] = {"、", "。", "，", "）", "」", "："};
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

}  // namespace

std::span<const Option> OptionTable() { return kOptions; }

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
                       {a});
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
      english ? "Usage: rako [option ...]\n\nラコ: raise a missile shaped like a girl.\n\nOptions:\n"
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
    text += lead + Wrapped(english ? r.why : r.whyJa, lead.size()) + "\n";
  }
  text += english ? "\nNeeded together:\n" : "\n一緒に要る:\n";
  for (const Requirement& r : kRequirements) {
    const std::string lead = std::string("  ") + r.option + (english ? " needs " : " には ") + r.first +
                             (english ? " or " : " か ") + r.second + ": ";
    text += lead + Wrapped(english ? r.why : r.whyJa, lead.size()) + "\n";
  }
  return text;
}

std::string VersionText() { return std::string("rako ") + RAKO_VERSION + "\n"; }

#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/language.h"
#include "platform/quote.h"
#include "platform/timer.h"

namespace {

// A whole number from lowest to highest, or an error message naming the option.
template <typename T>
std::string ReadWhole(const std::string& option, const std::string& value, T lowest, T highest, T& out) {
  T n{};
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
    return ui::Fill(TU("%1 には %2 から %3 までの整数を指定してください（「%4」ではなく）"),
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
        TU("%1 には 0.001 から 100000 までの時間数（24 や 0.5 など）を指定してください（「%2」ではなく）"),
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
    return ui::Fill(
        TU("%1 には 0.25 から 1000 までの数（0.5 や 2 など）を指定してください（「%2」ではなく）"),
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
    {"--help", nullptr, TN("この表を表示して終わる"), Flag<&CommandLine::help>},
    {"--version", nullptr, TN("プログラムのバージョンを表示して終わる"), Flag<&CommandLine::version>},
    {"--seed", "N", TN("乱数の種を N（0 から 2^64-1）にする。同じ遊びをもう一度できる"),
     [](CommandLine& l, const std::string& v) {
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
       std::error_code ec;
       if (v.empty() || !std::filesystem::is_directory(ui::FilePath(v), ec))
         return ui::Fill(TU("--dir には存在するフォルダを指定してください（「%1」ではなく）"),
                         {ui::Shown(v)});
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
       std::int64_t ms = 0;
       std::string error = ReadHours("--autoplay", v, ms);
       if (error.empty()) l.autoplayMs = ms;
       return error;
     }},
};

// Options that cannot be given together, and why.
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
const Requirement kRequirements[] = {
    {"--headless", "--replay", "--autoplay", TN("ほかに窓に答えるものがない")},
};

}  // namespace

std::span<const Option> OptionTable() { return kOptions; }

std::span<const Refusal> RefusalTable() { return kRefusals; }

std::span<const Requirement> RequirementTable() { return kRequirements; }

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

std::optional<ui::Language> LanguageNamed(const std::string& value) { return ui::Language::Find(value); }

ui::Language DesktopLanguage(const std::string& value) {
  if (value == "C" || value.rfind("C.", 0) == 0 || value == "POSIX") return ui::Language::Japanese();
  const std::span<const ui::LanguageRow> table = ui::Language::Table();
  for (const ui::LanguageRow& row : table)
    if (value.rfind(row.code, 0) == 0) return ui::Language::Named(row.code);
  for (const ui::LanguageRow& row : table)
    if (row.forOtherDesktops) return ui::Language::Named(row.code);
  return ui::Language::Japanese();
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
    return DesktopLanguage(value);
  }
  return ui::Language::Japanese();
}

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
      value = args[++i];
    }
    error = o->take(line, value);
    if (!error.empty()) return std::nullopt;
  }
  for (const Refusal& r : kRefusals)
    if (given.count(r.first) && given.count(r.second)) {
      error = ui::Fill(TU("%1 と %2 は一緒に指定できません：%3"), {r.first, r.second, ui::Translated(r.why)});
      return std::nullopt;
    }
  for (const Requirement& r : kRequirements)
    if (given.count(r.option) && !given.count(r.first) && !given.count(r.second)) {
      error = ui::Fill(TU("%1 には %2 か %3 が要ります：%4"),
                       {r.option, r.first, r.second, ui::Translated(r.why)});
      return std::nullopt;
    }
  return line;
}

std::string VersionText() { return std::string("rako ") + RAKO_VERSION + "\n"; }

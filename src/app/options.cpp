#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

namespace {

// A whole number from lowest to highest, or an error message naming the option.
template <typename T>
std::string ReadWhole(const std::string& option, const std::string& value, T lowest, T highest, T& out) {
  T n{};
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
    return option + " needs a whole number from " + std::to_string(lowest) + " to " +
           std::to_string(highest) + ", not \"" + value + "\"";
  out = n;
  return {};
}

// A number of hours with at most six decimals, from 0.001 to 100000, as milliseconds of game
// time; or an error message naming the option.
std::string ReadHours(const std::string& option, const std::string& value, std::int64_t& ms) {
  const std::string error =
      option + " needs a number of hours from 0.001 to 100000 (such as 24 or 0.5), not \"" + value + "\"";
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
    {"--help", nullptr, "shows this table and ends", Flag<&CommandLine::help>},
    {"--version", nullptr, "shows the program's version and ends", Flag<&CommandLine::version>},
    {"--seed", "N", "seeds the random generator with N (0 to 2^64-1), for a run that can be played again",
     [](CommandLine& l, const std::string& v) {
       std::uint64_t n = 0;
       std::string error = ReadWhole<std::uint64_t>("--seed", v, 0, UINT64_MAX, n);
       if (error.empty()) l.run.seed = n;
       return error;
     }},
    {"--fast", nullptr,
     "runs game time as fast as the machine goes, painting at most once per screen frame; a sound cue that "
     "would start more than 0.3 s late is left out",
     Flag<&ui::Options::fast>},
    {"--scale", "N",
     "draws every window, picture and text N times its size (1 to 4); without it, the largest "
     "size at which the raising screen takes at most 60% of the screen's height (a "
     "QT_SCALE_FACTOR you set is kept)",
     [](CommandLine& l, const std::string& v) {
       int n = 0;
       std::string error = ReadWhole("--scale", v, kLowestScale, kHighestScale, n);
       if (error.empty()) l.run.scale = n;
       return error;
     }},
    {"--dir", "DIR",
     "reads the game's files from the folder DIR and keeps the save there, instead of the "
     "program folder",
     [](CommandLine& l, const std::string& v) {
       std::error_code ec;
       if (v.empty() || !std::filesystem::is_directory(v, ec))
         return "--dir needs a folder that exists, not \"" + v + "\"";
       l.run.dir = std::filesystem::canonical(v, ec).string();
       return std::string();
     }},
    {"--speed", "N",
     "runs game time N times as fast as real time (1 to 1000); the missile test's pauses shorten with "
     "it, and a sound cue that would start more than 0.3 s late is left out",
     [](CommandLine& l, const std::string& v) { return ReadWhole<int>("--speed", v, 1, 1000, l.run.speed); }},
    {"--mute", nullptr, "plays no sound: no sound device is opened", Flag<&ui::Options::mute>},
    {"--headless", nullptr,
     "runs with no window system and no sound device, as fast as the machine goes; a replay or the "
     "autoplay answers the windows",
     Flag<&ui::Options::headless>},
    {"--record", "FILE",
     "writes every input of the run (presses, keys, typed text, close requests, answers to message "
     "boxes) with its game time, and the seed, to FILE",
     [](CommandLine& l, const std::string& v) {
       l.record = v;
       return v.empty() ? std::string("--record needs the name of a file") : std::string();
     }},
    {"--replay", "FILE",
     "plays the run recorded in FILE again, exactly, with windows or headless; refused when the "
     "program, its data files or mydata.dat are not the recorded run's",
     [](CommandLine& l, const std::string& v) {
       l.replay = v;
       return v.empty() ? std::string("--replay needs the name of a file") : std::string();
     }},
    {"--autoplay", "HOURS",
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
  const char* why;
};
const Refusal kRefusals[] = {
    {"--help", "--version", "ask for one answer at a time"},
    {"--speed", "--fast", "--fast has no pace, --speed a fixed one"},
    {"--record", "--replay", "a replay gives no input to record"},
    {"--replay", "--autoplay", "a run takes its inputs from one of them only"},
    {"--replay", "--seed", "the recording carries the seed of its run"},
    {"--headless", "--speed", "without windows a run goes as fast as it can"},
    {"--headless", "-platform", "without windows there is no window system"},
};

// Options that need one of some others, and why.
struct Requirement {
  const char* option;
  const char* first;
  const char* second;
  const char* why;
};
const Requirement kRequirements[] = {
    {"--headless", "--replay", "--autoplay", "nothing else answers the windows"},
};

// The words of text in lines that end before kHelpWidth, the lines after the first indented to
// the column where the first starts.
constexpr std::size_t kHelpWidth = 80;
std::string Wrapped(const std::string& text, std::size_t column) {
  std::string out;
  std::size_t lineLength = column;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (lineLength > column && lineLength + 1 + word.size() >= kHelpWidth) {
      out += "\n" + std::string(column, ' ');
      lineLength = column;
    } else if (lineLength > column) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    start = end + 1;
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

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The toolkit's own choice of window system, as Qt programs take it.
    if (a == "-platform") {
      if (i + 1 >= args.size()) {
        error = "-platform needs the name of a window system (xcb, wayland, offscreen)";
        return std::nullopt;
      }
      line.toolkitArgs.push_back(a);
      line.toolkitArgs.push_back(args[++i]);
      given.insert(a);
      continue;
    }
    const Option* o = FindOption(a);
    if (!o) {
      error = "unknown option \"" + a + "\" (rako --help lists the options)";
      return std::nullopt;
    }
    if (!given.insert(a).second) {
      error = a + " is given twice";
      return std::nullopt;
    }
    std::string value;
    if (o->argument) {
      if (i + 1 >= args.size()) {
        error = a + " needs " + o->argument;
        return std::nullopt;
      }
      value = args[++i];
    }
    error = o->take(line, value);
    if (!error.empty()) return std::nullopt;
  }
  for (const Refusal& r : kRefusals)
    if (given.count(r.first) && given.count(r.second)) {
      error = std::string(r.first) + " and " + r.second + " cannot be given together: " + r.why;
      return std::nullopt;
    }
  for (const Requirement& r : kRequirements)
    if (given.count(r.option) && !given.count(r.first) && !given.count(r.second)) {
      error = std::string(r.option) + " needs " + r.first + " or " + r.second + ": " + r.why;
      return std::nullopt;
    }
  return line;
}

std::string HelpText() {
  std::string text = "Usage: rako [option ...]\n\nラコ: raise a missile shaped like a girl.\n\nOptions:\n";
  std::size_t width = 0;
  const auto head = [](const Option& o) {
    return std::string(o.name) + (o.argument ? std::string(" ") + o.argument : std::string());
  };
  for (const Option& o : kOptions) width = std::max(width, head(o).size());
  for (const Option& o : kOptions) {
    const std::string h = head(o);
    text += "  " + h + std::string(width - h.size() + 2, ' ') + Wrapped(o.help, width + 4) + "\n";
  }
  text += "\nRefused together:\n";
  for (const Refusal& r : kRefusals) {
    const std::string lead = std::string("  ") + r.first + " with " + r.second + ": ";
    text += lead + Wrapped(r.why, lead.size()) + "\n";
  }
  text += "\nNeeded together:\n";
  for (const Requirement& r : kRequirements) {
    const std::string lead = std::string("  ") + r.option + " needs " + r.first + " or " + r.second + ": ";
    text += lead + Wrapped(r.why, lead.size()) + "\n";
  }
  return text;
}

std::string VersionText() { return std::string("rako ") + RAKO_VERSION + "\n"; }

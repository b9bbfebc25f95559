// The command line: an input is the arguments after the program's name, each ended by a NUL byte.
// A refused command line must say why; an accepted one must respect every option's range and the
// refusals and needs that the help text lists (each option once, -platform with its window
// system).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "check.h"
#include "platform/language.h"

namespace {

struct Rules {
  std::vector<std::pair<std::string, std::string>> refused;  // "--a with --b"
  std::vector<std::vector<std::string>> needed;              // "--a needs --b or --c"
};

// The refusals and needs as the help text states them.
Rules RulesOfTheHelpText() {
  Rules rules;
  std::istringstream text(HelpText());
  std::string section;
  for (std::string line; std::getline(text, line);) {
    if (line.empty() || line[0] != ' ') {
      section = line;
      continue;
    }
    std::istringstream words(line);
    std::string first, verb, second, orWord, third;
    words >> first >> verb >> second;
    if (!second.empty() && second.back() == ':') second.pop_back();
    if (section == "Refused together:" && verb == "with") rules.refused.emplace_back(first, second);
    if (section == "Needed together:" && verb == "needs") {
      words >> orWord >> third;
      if (!third.empty() && third.back() == ':') third.pop_back();
      rules.needed.push_back({first, second, third});
    }
  }
  FUZZ_CHECK(!rules.refused.empty() && !rules.needed.empty());
  return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The rules are read from the English help text.
  static const Rules rules = [] {
    ui::SetLanguage(ui::Language::Named("en"));
    return RulesOfTheHelpText();
  }();
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);

  std::string error;
  const std::optional<CommandLine> line = ParseCommandLine(args, error);
  if (!line) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // Every argument is an option of the table (or -platform), given once, with its value after it.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* o = FindOption(args[i]);
    FUZZ_CHECK(o || args[i] == "-platform");
    FUZZ_CHECK(given.insert(args[i]).second);
    if (!o || o->argument) {
      FUZZ_CHECK(i + 1 < args.size());
      ++i;
    }
  }
  for (const auto& [first, second] : rules.refused) FUZZ_CHECK(!(given.count(first) && given.count(second)));
  for (const auto& need : rules.needed)
    FUZZ_CHECK(!given.count(need[0]) || given.count(need[1]) || given.count(need[2]));

  // The ranges.
  FUZZ_CHECK(line->run.speed >= 0.25 && line->run.speed <= 1000);
  FUZZ_CHECK(given.count("--speed") || line->run.speed == 1);
  FUZZ_CHECK(!line->run.scale || (*line->run.scale >= kLowestScale && *line->run.scale <= kHighestScale));
  FUZZ_CHECK(line->run.scale.has_value() == (given.count("--scale") == 1));
  FUZZ_CHECK(line->run.seed.has_value() == (given.count("--seed") == 1));
  constexpr std::int64_t kHourMs = 3'600'000;
  FUZZ_CHECK(line->autoplayMs.has_value() == (given.count("--autoplay") == 1));
  FUZZ_CHECK(!line->autoplayMs ||
             (*line->autoplayMs >= kHourMs / 1000 && *line->autoplayMs <= 100000 * kHourMs));
  FUZZ_CHECK(line->record.empty() != (given.count("--record") == 1));
  FUZZ_CHECK(line->replay.empty() != (given.count("--replay") == 1));
  std::error_code ec;
  FUZZ_CHECK(line->run.dir.empty() != (given.count("--dir") == 1));
  FUZZ_CHECK(line->run.dir.empty() || std::filesystem::is_directory(line->run.dir, ec));
  FUZZ_CHECK(line->help == (given.count("--help") == 1) && line->version == (given.count("--version") == 1));
  FUZZ_CHECK(line->run.fast == (given.count("--fast") == 1) &&
             line->run.mute == (given.count("--mute") == 1));
  FUZZ_CHECK(line->run.headless == (given.count("--headless") == 1));
  FUZZ_CHECK(line->toolkitArgs.size() == 2 * given.count("-platform"));
  return 0;
}

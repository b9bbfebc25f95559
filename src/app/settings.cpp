#include "app/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "app/options.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/language.h"

namespace {

// The settings, in the order the help text lists them. A setting is a row here and the row of its
// option; which options make sense to keep for every run is the only choice made here (not the
// seed of one run, nor what replays, records or plays by itself).
const Setting kSettings[] = {
    {"scale", "--scale"},
    {"mute", "--mute"},
    {"speed", "--speed"},
    {"lang", "--lang"},
};

const Setting* FindSetting(const std::string& name) {
  for (const Setting& s : kSettings)
    if (name == s.name) return &s;
  return nullptr;
}

std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

std::string SettingNames() {
  std::string names;
  for (const Setting& s : kSettings) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

// The arguments of one setting's value, or an error that names the setting.
std::optional<std::vector<std::string>> SettingArguments(const Setting& setting, const std::string& value,
                                                         std::string& error) {
  const Option* option = &SettingOption(setting);
  if (!option->argument) {
    if (value == "yes") return std::vector<std::string>{setting.option};
    if (value == "no") return std::vector<std::string>{};
    error = ui::Fill(TU("%1 には yes か no を指定してください（「%2」ではなく）"), {setting.name, value});
    return std::nullopt;
  }
  // The option reads the value as it reads it from the command line; its message names the setting.
  CommandLine scratch;
  error = option->take(scratch, value);
  if (!error.empty()) {
    if (error.rfind(setting.option, 0) == 0) error = setting.name + error.substr(std::strlen(setting.option));
    return std::nullopt;
  }
  return std::vector<std::string>{setting.option, value};
}

}  // namespace

std::span<const Setting> SettingTable() { return kSettings; }

const Option& SettingOption(const Setting& setting) {
  const Option* option = FindOption(setting.option);
  // Every row names an option of the table (tests/settings_test.cpp reads each one).
  if (!option) std::abort();
  return *option;
}

std::string SettingsExample() { return TU("# 二倍の大きさで、音なし\nscale = 2\nmute = yes\n"); }

std::string SettingsPath() {
  return ui::PlayerConfigDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")) + "rako.conf";
}

std::optional<std::vector<std::vector<std::string>>> ReadSettings(const std::string& path,
                                                                  std::string& error) {
  const auto unreadable = [&](int err) {
    error = ui::Fill(TU("設定ファイル %1 を読めません: %2"), {path, ui::SystemErrorText(err)});
    return std::nullopt;
  };
  // Anything but a file (a folder, a pipe that would wait for a writer) is refused, never opened.
  ui::InputFile file(path);
  if (!file.isOpen()) {
    if (file.error() == ENOENT || file.error() == ENOTDIR) return std::vector<std::vector<std::string>>{};
    if (file.error() != EISDIR && file.error() != EINVAL) return unreadable(file.error());
    error = ui::Fill(TU("設定ファイル %1 はファイルではありません"), {path});
    return std::nullopt;
  }
  const std::optional<std::string> bytes = file.readAll();
  if (!bytes) return unreadable(errno);
  std::istringstream in(*bytes);
  std::vector<std::vector<std::string>> settings;
  std::map<std::string, int> lineOf;
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    const auto wrong = [&](const std::string& what) {
      error = path + ":" + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    const std::string line = Trimmed(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
      return wrong(ui::Fill(TU("「%1」は設定ではありません。「名前 = 値」と書いてください"), {line}));
    const std::string name = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    const Setting* setting = FindSetting(name);
    if (!setting)
      return wrong(ui::Fill(TU("「%1」という設定はありません（設定は %2）"), {name, SettingNames()}));
    if (const auto [first, fresh] = lineOf.emplace(name, lineNo); !fresh)
      return wrong(
          ui::Fill(TU("%1 が二度設定されています（最初は %2 行目）"), {name, std::to_string(first->second)}));
    std::string why;
    const std::optional<std::vector<std::string>> arguments = SettingArguments(*setting, value, why);
    if (!arguments) return wrong(why);
    if (!arguments->empty()) settings.push_back(*arguments);
  }
  return settings;
}

std::vector<std::string> UnderCommandLine(const std::vector<std::vector<std::string>>& settings,
                                          const std::vector<std::string>& args) {
  // The options the command line gives; their arguments are skipped as the command line reads them.
  std::vector<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    given.push_back(args[i]);
    const Option* option = FindOption(args[i]);
    if (args[i] == "-platform" || (option && option->argument)) ++i;
  }
  std::vector<std::string> merged;
  for (const std::vector<std::string>& setting : settings) {
    bool overridden = false;
    for (const std::string& g : given)
      overridden = overridden || g == setting[0] || RefusedTogether(g, setting[0]);
    if (!overridden) merged.insert(merged.end(), setting.begin(), setting.end());
  }
  merged.insert(merged.end(), args.begin(), args.end());
  return merged;
}

std::optional<std::string> SettingsLanguage(const std::vector<std::vector<std::string>>& settings) {
  for (const std::vector<std::string>& setting : settings)
    if (setting[0] == "--lang") return setting[1];
  return std::nullopt;
}

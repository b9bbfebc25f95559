#include "app/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "app/options.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/language.h"
#include "platform/quote.h"

namespace {

// The settings, in the order the help text lists them. A setting is a row here and the row of its
// option; which options make sense to keep for every run is the only choice made here (not the
// seed of one run, nor what replays, records or plays by itself).
const Setting kSettings[] = {
    {"scale", "--scale"}, {"volume", "--volume"}, {"mute", "--mute"},
    {"speed", "--speed"}, {"lang", "--lang"},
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
    error = ui::Fill(TU("%1 には yes か no を指定してください（「%2」ではなく）"),
                     {setting.name, ui::Shown(value)});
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
  return ui::PlayerConfigDir(ui::GetEnv("XDG_CONFIG_HOME"), ui::GetEnv("HOME")) + "rako.conf";
}

SettingsFile SettingsFile::Read(const std::string& path) {
  SettingsFile read;
  read.path_ = path;
  const auto unreadable = [&](int err) {
    read.failure_ = ui::Fill(TU("設定ファイル %1 を読めません: %2"), {path, ui::SystemErrorText(err)});
    return read;
  };
  const auto tooLarge = [&] {
    read.failure_ =
        ui::Fill(TU("設定ファイル %1 が %2 バイトより大きく、短い行が数行の設定ファイルとしては大きすぎます"),
                 {path, std::to_string(kSettingsMostBytes)});
    return read;
  };
  // Anything but a file (a folder, a pipe that would wait for a writer) is refused, never opened.
  ui::InputFile file(path);
  if (!file.isOpen()) {
    if (file.error() == ENOENT || file.error() == ENOTDIR) return read;
    if (file.error() != EISDIR && file.error() != EINVAL) return unreadable(file.error());
    read.failure_ = ui::Fill(TU("設定ファイル %1 はファイルではありません"), {path});
    return read;
  }
  // A file too large is refused by its size, unread; one that grew since is refused by what came.
  if (file.size() > kSettingsMostBytes) return tooLarge();
  std::optional<std::string> bytes = file.readAll(kSettingsMostBytes + 1);
  if (!bytes) return unreadable(errno);
  if (bytes->size() > kSettingsMostBytes) return tooLarge();
  read.text_ = std::move(*bytes);
  return read;
}

namespace {

// A line of the settings file, read: nothing to read (empty or a comment), a name and a value, or
// no "=" in it.
struct SettingLine {
  bool empty = false;
  bool hasEquals = false;
  std::string text;  // the line without its comment and outer blanks
  std::string name;
  std::string value;
};

SettingLine ReadLine(const std::string& raw) {
  SettingLine l;
  l.text = Trimmed(raw.substr(0, raw.find('#')));
  l.empty = l.text.empty();
  const std::size_t equals = l.text.find('=');
  l.hasEquals = equals != std::string::npos;
  if (!l.hasEquals) return l;
  l.name = Trimmed(l.text.substr(0, equals));
  l.value = Trimmed(l.text.substr(equals + 1));
  return l;
}

// Each line of the text, with its number from 1.
template <typename Visit>
void ForEachLine(const std::string& text, Visit visit) {
  std::size_t lineNo = 1;
  for (std::size_t start = 0; start < text.size(); ++lineNo) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (!visit(lineNo, ReadLine(text.substr(start, end - start)))) return;
    start = end + 1;
  }
}

}  // namespace

std::optional<std::string> SettingsFile::language() const {
  std::optional<std::string> found;
  ForEachLine(text_, [&](std::size_t, const SettingLine& l) {
    if (l.hasEquals && l.name == "lang" && LanguageNamed(l.value)) found = l.value;
    return !found;
  });
  return found;
}

std::optional<std::vector<std::vector<std::string>>> SettingsFile::arguments(std::string& error) const {
  std::vector<std::vector<std::string>> settings;
  std::map<std::string, std::size_t> lineOf;
  bool good = true;
  ForEachLine(text_, [&](std::size_t lineNo, const SettingLine& l) {
    const auto wrong = [&](const std::string& what) {
      error = path_ + ":" + std::to_string(lineNo) + ": " + what;
      good = false;
      return false;
    };
    if (l.empty) return true;
    if (!l.hasEquals)
      return wrong(
          ui::Fill(TU("「%1」は設定ではありません。「名前 = 値」と書いてください"), {ui::Shown(l.text)}));
    const Setting* setting = FindSetting(l.name);
    if (!setting)
      return wrong(
          ui::Fill(TU("「%1」という設定はありません（設定は %2）"), {ui::Shown(l.name), SettingNames()}));
    if (const auto [first, fresh] = lineOf.emplace(l.name, lineNo); !fresh)
      return wrong(ui::Fill(TU("%1 が二度設定されています（最初は %2 行目）"),
                            {l.name, std::to_string(first->second)}));
    std::string why;
    const std::optional<std::vector<std::string>> arguments = SettingArguments(*setting, l.value, why);
    if (!arguments) return wrong(why);
    if (!arguments->empty()) settings.push_back(*arguments);
    return true;
  });
  if (!good) return std::nullopt;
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

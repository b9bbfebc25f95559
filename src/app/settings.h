// The settings file, rako.conf: the options a player keeps for every run, so that a game started
// from the menu can be silent or drawn larger. It is read before the toolkit starts, after the
// command line, and only read: the program never writes it. One "name = value" line per option,
// "#" starts a comment; an option given on the command line overrides its line, and so does an
// option that is refused together with it (--fast and --headless override "speed").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct Option;

// A name the settings file takes, and the option of the command line it stands for: "scale" is
// --scale, "mute = yes" is --mute.
struct Setting {
  const char* name;
  const char* option;
};

// The settings, in the order the help text lists them.
std::span<const Setting> SettingTable();

// The option of the table a setting stands for.
const Option& SettingOption(const Setting& setting);

// Where the settings file is, as the help text and the manual page say it.
inline constexpr const char* kSettingsPlace = "$XDG_CONFIG_HOME/rako/rako.conf";
inline constexpr const char* kSettingsFallback = "~/.config/rako/rako.conf";

// The example the help text, the manual page and README show, in the language of the run.
std::string SettingsExample();

// The settings file of this player, from XDG_CONFIG_HOME and HOME.
std::string SettingsPath();

// The most bytes the settings file may hold: a few short lines need far less. A larger file is
// refused before any of it is read.
inline constexpr std::uint64_t kSettingsMostBytes = 64 * 1024;

// The settings file as it was read: its text, or why it could not be read.
class SettingsFile {
 public:
  // Reads the file at path, at most kSettingsMostBytes of it. A missing file (or one whose folder
  // is missing or is a file) holds no settings. What is not a regular file, a larger file, or one
  // that cannot be read is refused: failure() says why, in the language of the moment.
  static SettingsFile Read(const std::string& path);

  // Why the file could not be read; empty when it was.
  const std::string& failure() const { return failure_; }

  // The language the file's lang line names ("lang = en": "en"), wherever that line stands (the
  // first such line whose value is a language), or nothing. A run reads the file's other lines in
  // it, so that their errors are worded in the file's own language.
  std::optional<std::string> language() const;

  // The arguments each line stands for, in the order of the lines: {"--scale", "2"}, {"--mute"};
  // nothing for "mute = no". On a line it cannot read (an unknown name, a name given twice, a bad
  // value, no "=") returns nothing and sets error to the file, the line and what is wrong, in the
  // language of the moment, every piece of the line it quotes shown as ui::Shown shows it.
  std::optional<std::vector<std::vector<std::string>>> arguments(std::string& error) const;

 private:
  std::string path_;
  std::string text_;
  std::string failure_;
};

// The command line with the settings before it, less each setting the command line overrides.
std::vector<std::string> UnderCommandLine(const std::vector<std::vector<std::string>>& settings,
                                          const std::vector<std::string>& args);

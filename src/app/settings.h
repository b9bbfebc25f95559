// The settings file, rako.conf: the options a player keeps for every run, so that a game started
// from the menu can be silent or drawn larger. It is read before the toolkit starts, after the
// command line, and only read: the program never writes it. One "name = value" line per option,
// "#" starts a comment; an option given on the command line overrides its line, and so does an
// option that is refused together with it (--fast and --headless override "speed").
#pragma once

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

// The arguments each line of the settings file at path stands for, in the order of the lines:
// {"--scale", "2"}, {"--mute"}; nothing for "mute = no". A missing file holds no settings. On a
// line it cannot read (an unknown name, a name given twice, a bad value, no "=") or a file that
// cannot be read, returns nothing and sets error to the file, the line and what is wrong, in the
// language of the moment.
std::optional<std::vector<std::vector<std::string>>> ReadSettings(const std::string& path,
                                                                  std::string& error);

// The command line with the settings before it, less each setting the command line overrides.
std::vector<std::string> UnderCommandLine(const std::vector<std::vector<std::string>>& settings,
                                          const std::vector<std::string>& args);

// The language the settings ask for ("lang = en": "en"), or nothing.
std::optional<std::string> SettingsLanguage(const std::vector<std::vector<std::string>>& settings);

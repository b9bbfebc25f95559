// Loading the game's content: the item, picture and visitor tables from item.dat, pic.dat and
// stage1.dat in the program folder (another language's from its folder: en/, fr/), and on a continue the game
// record from the save file.
#pragma once

#include <string>

#include "platform/language.h"

// The data files, in the order LoadData reads them.
inline constexpr const char* kItemFile = "item.dat";
inline constexpr const char* kPictureFile = "pic.dat";
inline constexpr const char* kVisitorFile = "stage1.dat";
inline constexpr const char* kDataFileNames[] = {kItemFile, kPictureFile, kVisitorFile};

// A data file of the language's set, named from the program folder: the Japanese set lies in the
// folder itself, another language's in the folder of its code (en/, fr/). The sets hold the same
// rows and differ in their texts only, so a save or a recording means the same game in every
// language.
std::string DataFileName(const std::string& name, ui::Language language);

// Reads the three data files of the game's language, each exactly 256 rows deep, into the
// tables, then, when withSave is true, the save file into the game record. A file that cannot be
// opened or a malformed number raises ui::InOutError naming the file; reading stops there,
// whatever was read before stays, and the later files are not read.
void LoadData(bool withSave);

// Loading the game's content: the item, picture and visitor tables from item.dat, pic.dat and
// stage1.dat in the program folder, and on a continue the game record from the save file.
#pragma once

// Reads the three data files, each exactly 256 rows deep, into the tables, then, when withSave is
// true, the save file into the game record. A file that cannot be opened or a malformed number
// raises ui::InOutError naming the file; reading stops there, whatever was read before stays, and
// the later files are not read.
void LoadData(bool withSave);

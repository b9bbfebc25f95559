/*
 * Both loaders run inside ui::Guard, so a failed load does not stop the caller.
 */
#include "screens/sheets.h"

#include <filesystem>

#include "platform/dialogs.h"
#include "platform/files.h"

void LoadSheet(ui::Image& image, const std::string& fileName) {
  ui::Guard([&] { image.loadPicture(fileName); });
}

void LoadUnderlay(ui::Image& image, const std::string& fileName) {
  ui::Guard([&] {
    const std::string path = ui::PicturePath(fileName);
    std::error_code ec;
    // Given ec, exists() returns false on an error instead of throwing, so a failed lookup counts
    // as missing.
    if (!std::filesystem::exists(ui::FilePath(path), ec)) return;
    image.loadPicture(fileName);
  });
}

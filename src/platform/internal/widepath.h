// Windows only: the system's wide calls take UTF-16, and every path and text the layer holds is
// UTF-8. Also the error numbers the layer reports (errno's), for the system's own error codes.
#pragma once

#include <string>

namespace ui {

// UTF-8 to UTF-16 and back; an invalid sequence becomes U+FFFD.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The errno that names a Windows error code (GetLastError()) for the layer's messages: ENOENT for
// a missing file or folder, EACCES for one that may not be opened, ENOSPC for a full disk, ...;
// EIO for any other.
int ErrnoOf(unsigned long windowsError);

}  // namespace ui

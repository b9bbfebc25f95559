#include "platform/onecopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace ui {
namespace {

struct Claim {
  int fd = -1;
  std::string folder;
};

Claim held;

}  // namespace

bool ClaimSaveFolder() {
  const std::string folder = SaveDir();
  if (held.fd >= 0 && held.folder == folder) return true;
  // Only a save folder changed by the tests gets here with a claim held.
  if (held.fd >= 0) ::close(held.fd);
  held = {};
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    held = {fd, folder};
    return true;
  }
  const int err = errno;
  ::close(fd);
  return err != EWOULDBLOCK;
}

}  // namespace ui

// Reading a whole file through ui::InputFile: every byte to the end, past the size it had when it
// was opened, or up to a bound; nothing, with the error number, when the file is not open.
#include "platform/inputfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

#include "support/fixtures.h"

namespace {

// Bytes that name their own offsets, so that a lost or repeated stretch shows where it is.
std::string Counted(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST(InputFileReadAll, ReadsToTheEndOrTheBoundFromWhereItStands) {
  const std::string path = MakeTempDir() + "bytes";
  // Larger than one chunk of reading and not a multiple of one.
  const std::string bytes = Counted(50'001);
  WriteFile(path, bytes);

  ui::InputFile whole(path);
  ASSERT_TRUE(whole.isOpen());
  EXPECT_EQ(whole.readAll(), bytes);
  // At the end, nothing is left.
  EXPECT_EQ(whole.readAll(), std::string());

  ui::InputFile bounded(path);
  EXPECT_EQ(bounded.readAll(0), std::string());
  EXPECT_EQ(bounded.readAll(20'000), bytes.substr(0, 20'000));
  // The next reading goes on where the bound stopped.
  EXPECT_EQ(bounded.readAll(), bytes.substr(20'000));

  ui::InputFile beyond(path);
  EXPECT_EQ(beyond.readAll(1'000'000), bytes);
}

TEST(InputFileReadAll, AFileThatGrewAfterTheOpeningIsReadWhole) {
  const std::string path = MakeTempDir() + "growing";
  WriteFile(path, "head");
  ui::InputFile in(path);
  ASSERT_TRUE(in.isOpen());
  ASSERT_EQ(in.size(), 4u);
  const std::string more = Counted(40'000);
  std::ofstream(path, std::ios::binary | std::ios::app) << more;
  EXPECT_EQ(in.readAll(), "head" + more);
}

TEST(InputFileReadAll, NothingWhenTheFileIsNotOpen) {
  ui::InputFile missing(MakeTempDir() + "missing");
  ASSERT_FALSE(missing.isOpen());
  errno = 0;
  EXPECT_EQ(missing.readAll(), std::nullopt);
  EXPECT_EQ(errno, EBADF);
}

}  // namespace

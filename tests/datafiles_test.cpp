// The data files shipped in the program folder: they load without an error, and what they hold
// fits what the game expects of them (visitor rows 0 to 51, gifts that name items, pictures that
// exist as rows).
#include "game/datafiles.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "game/state.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "support/fixtures.h"

namespace {

constexpr int kVisitorRows = 52;  // rows 0 to 51 serve every level from 1 up
constexpr int kEndKind = 53;

class ShippedData : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ui::SetProgramDir(RAKO_PROGRAM_DIR);
    ASSERT_NO_THROW(LoadData(false));
  }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(ShippedData, ItemsHaveUniqueNamesAndKnownKinds) {
  std::set<std::string> names;
  std::set<int> kinds;
  int items = 0;
  for (const titem& item : itemTable) {
    if (item.name.empty()) continue;
    ++items;
    EXPECT_TRUE(names.insert(item.name).second) << "two items named " << ui::Utf8FromSjis(item.name);
    EXPECT_FALSE(item.about.empty()) << ui::Utf8FromSjis(item.name);
    EXPECT_TRUE((item.kind >= 0 && item.kind <= kEndKind) || (item.kind >= 200 && item.kind <= 202))
        << ui::Utf8FromSjis(item.name) << " kind " << item.kind;
    kinds.insert(item.kind);
    if (item.kind == 200) {
      ASSERT_GE(item.value, 0);
      ASSERT_LT(item.value, kTableRows);
      EXPECT_FALSE(picTable[static_cast<std::size_t>(item.value)].file.empty())
          << ui::Utf8FromSjis(item.name);
    }
  }
  EXPECT_GE(items, 20);
  for (int kind : {23, 49, 50, 200, 201, 202}) EXPECT_EQ(kinds.count(kind), 1u) << "kind " << kind;
}

TEST_F(ShippedData, PicturesNameTheirFiles) {
  for (int r = 0; r < 4; ++r) {
    EXPECT_FALSE(picTable[static_cast<std::size_t>(r)].name.empty());
    EXPECT_EQ(picTable[static_cast<std::size_t>(r)].file, "pic" + std::to_string(r + 1) + ".bmp");
  }
  EXPECT_TRUE(picTable[4].name.empty());
}

TEST_F(ShippedData, EveryVisitorSpeaksAndGivesRealItems) {
  const std::regex picture("visitor[1-8]\\.bmp");
  for (int r = 0; r < kVisitorRows; ++r) {
    const tchar& v = charTable[static_cast<std::size_t>(r)];
    SCOPED_TRACE("visitor row " + std::to_string(r));
    EXPECT_FALSE(v.name.empty());
    EXPECT_FALSE(v.about.empty());
    EXPECT_TRUE(std::regex_match(v.cg, picture)) << v.cg;
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(v.lines[static_cast<std::size_t>(k)].empty()) << "line " << k;
      const std::uint8_t gift = v.gifts[static_cast<std::size_t>(k)];
      if (gift == kNoGift) continue;
      EXPECT_FALSE(itemTable[gift].name.empty()) << "gift " << k << " is item " << int{gift};
      // Only the last visitor's test gift may end the raising.
      if (itemTable[gift].kind == kEndKind) {
        EXPECT_TRUE(r == kVisitorRows - 1 && k == 5) << "gift " << k;
      }
    }
  }
  EXPECT_TRUE(charTable[kVisitorRows].name.empty());
}

}  // namespace

// mkdat makes a data file in either language from one source that holds both texts: each row's
// texts in the language asked for, the rest the same in both, and a source in which a text lacks
// its English (or an English stands for no text) refused in either language, so that the two sets
// always hold the same rows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/sjis.h"
#include "support/fixtures.h"

namespace {

class Mkdat : public testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }

  // Runs mkdat on the source for a language ("ja" or "en"); its exit code, and what it made or
  // said.
  int Make(const std::string& source, const char* lang, std::string& out) {
    WriteFile(dir_ + "source.txt", source);
    std::remove((dir_ + "out.dat").c_str());
    const std::string command = std::string(RAKO_MKDAT) + " --lang " + lang + " " + dir_ + "source.txt " +
                                dir_ + "out.dat name:words file:text kind:number 2>" + dir_ + "said.txt";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out = code == 0 ? ReadFile(dir_ + "out.dat") : ReadFile(dir_ + "said.txt");
    return code;
  }

  std::string dir_;
};

TEST_F(Mkdat, WritesEachLanguagesTextsAndTheRestAlike) {
  const std::string source =
      "[0]\nname: 燃料棒\nname.en: Fuel rod\nfile: rod.bmp\nkind: 1\n\n"
      "[1]\nname:\nfile:\nkind: 0\n";
  std::string out;
  ASSERT_EQ(Make(source, "ja", out), 0) << out;
  EXPECT_EQ(out, SJ("燃料棒") + "\r\nrod.bmp\r\n1\r\n\r\n\r\n0\r\n");
  ASSERT_EQ(Make(source, "en", out), 0) << out;
  EXPECT_EQ(out, "Fuel rod\r\nrod.bmp\r\n1\r\n\r\n\r\n0\r\n");
}

TEST_F(Mkdat, RefusesASourceWhoseLanguagesDisagree) {
  const struct {
    const char* name;
    const char* source;
    const char* says;
  } cases[] = {
      {"NoEnglish", "[0]\nname: 燃料棒\nfile: rod.bmp\nkind: 1\n", "row 0 has no \"name.en\""},
      {"EmptyEnglish", "[0]\nname: 燃料棒\nname.en:\nfile: rod.bmp\nkind: 1\n", "row 0 has no \"name.en\""},
      {"EnglishForNoText", "[0]\nname:\nname.en: Fuel rod\nfile: rod.bmp\nkind: 1\n",
       "row 0 gives \"name.en\" for an empty \"name\""},
      {"EnglishOfAFileName",
       "[0]\nname: 燃料棒\nname.en: Fuel rod\nfile: rod.bmp\nfile.en: rod.bmp\nkind: 1\n",
       "unknown key \"file.en\""},
      {"EnglishTwice", "[0]\nname: 燃料棒\nname.en: Fuel rod\nname.en: Rod\nfile: rod.bmp\nkind: 1\n",
       "key \"name.en\" given twice"},
  };
  for (const auto& c : cases) {
    for (const char* lang : {"ja", "en"}) {
      std::string said;
      EXPECT_EQ(Make(c.source, lang, said), 1) << c.name << " " << lang;
      EXPECT_NE(said.find(c.says), std::string::npos) << c.name << " " << lang << ": " << said;
    }
  }
  std::string said;
  EXPECT_EQ(Make("[0]\nname: a\nname.en: a\nfile:\nkind: 1\n", "fr", said), 2);
}

}  // namespace

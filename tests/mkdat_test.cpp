// mkdat makes a data file in any language of the game from one source that holds every language's
// texts: each row's texts in the language asked for (Shift_JIS in Japanese, UTF-8 in any other),
// the rest the same in all, and a source in which a text lacks its English (or a translation
// stands for no text) refused in every language, so that the sets always hold the same rows. A
// language with a fallback takes its fallback's text where its own is missing, and says so.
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

  // Runs mkdat on the source for a language ("ja", "en", "fr"); its exit code, and what it made or
  // said (and what it said besides, in said_).
  int Make(const std::string& source, const char* lang, std::string& out) {
    WriteFile(dir_ + "source.txt", source);
    std::remove((dir_ + "out.dat").c_str());
    const std::string command = std::string(RAKO_MKDAT) + " --lang " + lang + " " + dir_ + "source.txt " +
                                dir_ + "out.dat name:words file:text kind:number 2>" + dir_ + "said.txt";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    said_ = ReadFile(dir_ + "said.txt");
    out = code == 0 ? ReadFile(dir_ + "out.dat") : said_;
    return code;
  }

  std::string dir_;
  std::string said_;
};

TEST_F(Mkdat, WritesEachLanguagesTextsAndTheRestAlike) {
  const std::string source =
      "[0]\nname: 燃料棒\nname.en: Fuel rod\nname.fr: Crayon de combustible, bien gardé\nfile: rod.bmp\nkind: 1\n\n"
      "[1]\nname:\nfile:\nkind: 0\n";
  std::string out;
  ASSERT_EQ(Make(source, "ja", out), 0) << out;
  EXPECT_EQ(out, SJ("燃料棒") + "\r\nrod.bmp\r\n1\r\n\r\n\r\n0\r\n");
  ASSERT_EQ(Make(source, "en", out), 0) << out;
  EXPECT_EQ(out, "Fuel rod\r\nrod.bmp\r\n1\r\n\r\n\r\n0\r\n");
  // é in UTF-8, which Shift_JIS could not hold.
  ASSERT_EQ(Make(source, "fr", out), 0) << out;
  EXPECT_EQ(out, "Crayon de combustible, bien gard\xC3\xA9\r\nrod.bmp\r\n1\r\n\r\n\r\n0\r\n");
  EXPECT_EQ(said_, "");
}

// A French text not yet written takes the English (the table's fallback for French), and the tool
// names the line that lacks it; the other languages are made as before, without a word.
TEST_F(Mkdat, AMissingTranslationTakesItsFallbacksText) {
  const std::string source = "[0]\nname: 燃料棒\nname.en: Fuel rod\nfile: rod.bmp\nkind: 1\n";
  std::string out;
  ASSERT_EQ(Make(source, "fr", out), 0) << out;
  EXPECT_EQ(out, "Fuel rod\r\nrod.bmp\r\n1\r\n");
  EXPECT_NE(said_.find("source.txt:1: warning: row 0 has no \"name.fr\"; it takes \"name.en\""),
            std::string::npos)
      << said_;
  for (const char* lang : {"ja", "en"}) {
    ASSERT_EQ(Make(source, lang, out), 0) << out;
    EXPECT_EQ(said_, "") << lang;
  }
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
      {"FrenchForNoText", "[0]\nname:\nname.fr: Crayon\nfile: rod.bmp\nkind: 1\n",
       "row 0 gives \"name.fr\" for an empty \"name\""},
      {"FrenchWithoutEnglish", "[0]\nname: 燃料棒\nname.fr: Crayon\nfile: rod.bmp\nkind: 1\n",
       "row 0 has no \"name.en\""},
      {"LanguageOutsideTheTable",
       "[0]\nname: 燃料棒\nname.en: Fuel rod\nname.de: Brennstab\nfile: rod.bmp\nkind: 1\n",
       "unknown key \"name.de\""},
      {"JapaneseThatShiftJisCannotHold", "[0]\nname: Crayon gardé\nname.en: Rod\nfile: rod.bmp\nkind: 1\n",
       "Shift_JIS cannot hold \"Crayon gardé\""},
  };
  for (const auto& c : cases) {
    for (const char* lang : {"ja", "en", "fr"}) {
      std::string said;
      EXPECT_EQ(Make(c.source, lang, said), 1) << c.name << " " << lang;
      EXPECT_NE(said.find(c.says), std::string::npos) << c.name << " " << lang << ": " << said;
    }
  }
  std::string said;
  EXPECT_EQ(Make("[0]\nname: a\nname.en: a\nfile:\nkind: 1\n", "de", said), 2);
}

}  // namespace

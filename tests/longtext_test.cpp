// Text of any length from a data or save file costs what is shown of it: a fixed label lays out only
// the lines that fit its height, a list row and a window caption take only the characters that one
// line can show; each shows exactly what its beginning shows and keeps the whole text.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/label.h"
#include "platform/sjis.h"

namespace {

class LabelForm : public ui::Form {
 public:
  LabelForm() { setClientSize(400, 300); }
};

QImage Shown(const ui::Label& label) { return ui::LayerAccess::widget(label)->grab().toImage(); }

std::string Repeated(const std::string& sjis, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += sjis;
  return text;
}

struct LabelCase {
  const char* name;
  int width;
  int height;
  int fontHeight;
  ui::Align align;
  int visibleLines;  // the lines that fit the height
};

class FixedLabel : public ::testing::TestWithParam<LabelCase> {};

// With a megabyte of caption, a fixed word-wrapped label lays out its visible lines (and one
// below them), shows exactly what its first few hundred characters show, and still holds the
// whole caption.
TEST_P(FixedLabel, LongCaptionCostsAndShowsWhatItsFirstLinesDo) {
  const LabelCase& c = GetParam();
  const std::string sentence = ui::SjisFromUtf8("ラコは女の子の形をしたミサイル、ダナエ国の空へ。 ");
  LabelForm form;
  ui::Label whole(form, 0, 0, c.width, c.height, "");
  ui::Label start(form, 0, 0, c.width, c.height, "");
  for (ui::Label* l : {&whole, &start}) {
    l->setFixedSize(true);
    l->setWordWrap(true);
    l->setAlignment(c.align);
    l->setFont(ui::GothicFont(c.fontHeight, true));
  }
  const std::string caption = Repeated(sentence, 1 << 20);
  whole.setCaption(caption);
  start.setCaption(caption.substr(0, 40 * sentence.size()));

  EXPECT_LE(whole.linesLaidOut(), c.visibleLines + 2);
  EXPECT_GE(whole.linesLaidOut(), c.visibleLines);
  EXPECT_EQ(whole.caption(), caption);
  EXPECT_EQ(Shown(whole), Shown(start));
}

INSTANTIATE_TEST_SUITE_P(Label, FixedLabel,
                         ::testing::Values(LabelCase{"ItemDescription", 313, 49, 15, ui::Align::Left, 3},
                                           LabelCase{"VisitorName", 125, 37, 16, ui::Align::Left, 2},
                                           LabelCase{"PictureText", 197, 209, 15, ui::Align::Left, 13},
                                           LabelCase{"RightAligned", 120, 30, 15, ui::Align::Right, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// A short caption is laid out whole, and a label sized to its text takes all of its lines.
TEST(Label, ShortCaptionsAndSizedLabelsTakeEveryLine) {
  LabelForm form;
  ui::Label fixed(form, 0, 0, 100, 200, "");
  fixed.setFixedSize(true);
  fixed.setWordWrap(true);
  fixed.setFont(ui::GothicFont(15, true));
  const std::string ten = ui::SjisFromUtf8("あいうえおかきくけこ");
  fixed.setCaption(ten + ten + ten);
  EXPECT_EQ(fixed.linesLaidOut(), 5);  // six characters of 15 pixels to a 100-pixel line

  ui::Label sized(form, 0, 0, 100, 15, "");
  sized.setWordWrap(true);
  sized.setFont(ui::GothicFont(15, true));
  sized.setCaption(Repeated(ten, 20 * ten.size()));
  EXPECT_EQ(sized.linesLaidOut(), 200 / 6 + 1);
  EXPECT_EQ(sized.height(), (200 / 6 + 1) * 15);
}

// A label sized to its text paints the lines it measured; given another width it wraps anew.
TEST(Label, SizedLabelWrapsAnewAtANewWidth) {
  LabelForm form;
  ui::Label sized(form, 0, 0, 100, 15, "");
  sized.setWordWrap(true);
  sized.setFont(ui::GothicFont(15, true));
  sized.setCaption(ui::SjisFromUtf8("あいうえおかきくけこさしすせそ"));
  EXPECT_EQ(sized.linesLaidOut(), 3);  // six characters of 15 pixels to a 100-pixel line
  sized.setBounds(0, 0, 160, sized.height());
  EXPECT_EQ(sized.linesLaidOut(), 2);  // ten to a 160-pixel line
  sized.setBounds(10, 20, 160, sized.height());
  EXPECT_EQ(sized.linesLaidOut(), 2);
}

// A number shown by setNumber is shown again after another caption came between, and the same
// number set again changes nothing.
TEST(Label, NumberIsShownAgainAfterAnotherCaption) {
  LabelForm form;
  ui::Label number(form, 0, 0, 60, 15, "");
  const struct {
    const char* step;
    bool asNumber;
    long long value;
    const char* caption;
    const char* shown;
  } steps[] = {{"a number", true, 42, "", "42"},
               {"the same number", true, 42, "", "42"},
               {"a caption between", false, 0, "x", "x"},
               {"the number again", true, 42, "", "42"},
               {"a caption that reads as the number", false, 0, "42", "42"},
               {"another number", true, -7, "", "-7"}};
  for (const auto& s : steps) {
    if (s.asNumber)
      number.setNumber(s.value);
    else
      number.setCaption(s.caption);
    EXPECT_EQ(number.caption(), s.shown) << s.step;
  }
}

// A list row of a megabyte shows what its first characters show; the list keeps the whole name.
TEST(ListBox, LongItemNameShowsWhatItsBeginningShows) {
  class ListForm : public ui::Form {
   public:
    ListForm() { setClientSize(200, 100); }
    ui::ListBox whole{*this, 0, 0, 137, 40};
    ui::ListBox start{*this, 0, 50, 137, 40};
  } form;
  const std::string name = Repeated(ui::SjisFromUtf8("ミサイルの部品、"), 1 << 20);
  for (ui::ListBox* l : {&form.whole, &form.start}) {
    l->setFont(ui::GothicFont(12, true));
    l->setRowHeight(12);
  }
  form.whole.add(name);
  form.start.add(name.substr(0, 600));
  EXPECT_EQ(form.whole.item(0), name);
  EXPECT_LT(static_cast<QListWidget*>(ui::LayerAccess::widget(form.whole))->item(0)->text().size(), 1000);
  EXPECT_EQ(ui::LayerAccess::widget(form.whole)->grab().toImage(),
            ui::LayerAccess::widget(form.start)->grab().toImage());
}

// A window caption of a megabyte (a name in the save file) gives the title bar only what one line
// can show; the window keeps the whole caption.
TEST(Form, LongCaptionGivesTheTitleBarItsBeginning) {
  LabelForm form;
  const std::string name = Repeated(ui::SjisFromUtf8("ぴぴぴ"), 1 << 20);
  form.setCaption(name);
  EXPECT_EQ(form.caption(), name);
  const QString title = ui::LayerAccess::widget(form)->windowTitle();
  EXPECT_GE(title.size(), 8192);
  EXPECT_LT(title.size(), 16384);
  EXPECT_TRUE(QString::fromStdString(ui::Utf8FromSjis(name)).startsWith(title));
  form.setCaption(ui::SjisFromUtf8("ぴぴぴ"));
  EXPECT_EQ(ui::LayerAccess::widget(form)->windowTitle(), QString::fromUtf8("ぴぴぴ"));
}

}  // namespace

// The picture window. Its callers fill picture, title and text, then show it.
#include "platform/language.h"
#include "screens/picture/form3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {
  setPosition(303, 142);
  setClientSize(465, 299);
  setBorder(ui::BorderKind::Sizeable);
  setCaption("Form3");

  pic_cg.setStretch(true);
  pic_about_l.setFixedSize(true);
  pic_about_l.setWordWrap(true);
  pic_about_l.setFont(ui::GothicFont(15, true));
  pic_about_l.setCaption("pic_about_l");
  pic_name_l.setFixedSize(true);
  pic_name_l.setWordWrap(true);
  pic_name_l.setFont(ui::GothicFont(19, true, ui::clFuchsia));
  pic_name_l.setCaption("pic_name_l");
  // A screen reader names the picture by its title and reads the title and the text as the window
  // opens.
  pic_cg.setNamedBy(pic_name_l);
  pic_name_l.setLive(true);
  pic_about_l.setLive(true);

  ui::Font button;
  button.height = 19;
  Button1.setFont(button);
  Button1.setCaption(ui::Untranslated("▼"));
  Button1.setTabOrder(0);
  Button1.OnClick = [this] { Button1Click(); };
  finishLayout();
  keepStart();
}

void TForm3::Button1Click() { close(); }

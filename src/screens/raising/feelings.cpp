// Her feelings, shown by the feelings item in the picture window (the rules are
// game/rules/feelings_rules.h).
#include "game/rules/feelings_rules.h"
#include "game/state.h"
#include "platform/files.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"

void TForm1::ShowFeelings() {
  const rules::Feelings feelings = rules::DrawFeelings(rako);
  // A picture that cannot be loaded ends it here: the labels keep what they showed.
  Form3->pic_cg.loadPicture(feelings.pictureFile);
  Form3->pic_name_l.setCaption(feelings.title);
  Form3->pic_about_l.setCaption(feelings.monologue);
}

/*
 * Builds the application object, then the windows, registers them with it and runs the message
 * loop on Form1, whose result becomes the exit code.
 */
#include "screens/title/startup.h"

#include <cstdio>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/sjis.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/test/form5.h"
#include "screens/title/form2.h"

int RunProgram(int argc, char** argv) {
  ui::Application app(argc, argv);
  // A bad option ends the program with code 2 before any window exists.
  if (!app.optionError().empty()) {
    std::fprintf(stderr, "rako: %s\n", app.optionError().c_str());
    return 2;
  }
  ui::SetApplicationTitle(SJ("ラコ"));

  CreateProgramWindows();
  for (ui::Form* f : {static_cast<ui::Form*>(Form1), static_cast<ui::Form*>(Form2),
                      static_cast<ui::Form*>(Form3), static_cast<ui::Form*>(Form5)})
    app.addForm(*f);
  const int code = app.run(*Form1);
  // The windows must go while app still lives, since toolkit widgets need the application object.
  DestroyProgramWindows();
  return code;
}

void CreateProgramWindows() {
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form3 = new TForm3;
  Form5 = new TForm5;
}

void DestroyProgramWindows() {
  delete Form5;
  delete Form3;
  delete Form2;
  delete Form1;
  // Cleared so that no global still points at a deleted window.
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form5 = nullptr;
}

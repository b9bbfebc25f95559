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
  if (!app.optionError().empty()) {
    std::fprintf(stderr, "rako: %s\n", app.optionError().c_str());
    return 2;
  }
  ui::SetApplicationTitle(SJ("ラコ"));

  // The raising screen is created first, so it is the main window; its set-up runs now, and so
  // does the missile test's.
  Form1 = new TForm1;
  app.addForm(*Form1);
  Form2 = new TForm2;
  app.addForm(*Form2);
  Form3 = new TForm3;
  app.addForm(*Form3);
  Form5 = new TForm5;
  app.addForm(*Form5);

  const int code = app.run(*Form1);

  delete Form5;
  delete Form3;
  delete Form2;
  delete Form1;
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form5 = nullptr;
  return code;
}

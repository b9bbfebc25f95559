// The main of every test program: Qt's offscreen platform, SDL's dummy audio, the Japanese game
// whatever the desktop's language (a test that wants English chooses it), fonts named and chosen
// as in an English locale whatever the build's (fontconfig names IPAGothic "IPAゴシック" in a
// Japanese one), and the layer's test mode (dialogs answered at once, a virtual clock for the
// timers).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/environment.h"
#include "support/fixtures.h"

int main(int argc, char** argv) {
  if (!ui::GetEnv("QT_QPA_PLATFORM")) ui::SetEnv("QT_QPA_PLATFORM", "offscreen");
  if (!ui::GetEnv("SDL_AUDIODRIVER")) ui::SetEnv("SDL_AUDIODRIVER", "dummy");
  ui::SetEnv("LANGUAGE", "ja");
  ui::SetEnv("FC_LANG", "en");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  EnterTestMode();
  return RUN_ALL_TESTS();
}

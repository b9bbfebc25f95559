// The layer under a window system: an opening is the program's and not the window manager's
// minimise and restore; close requests and what blocks them; the focus mark; text from an input
// method; the end of the session by signal; the choice of the window system.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/sjis.h"
#include "platform/timer.h"
#include "support/fixtures.h"
#include "support/layer_fixture.h"

namespace {

using WindowSystemTest = LayerTest;

// OnShow runs when the program shows a hidden window, modally or not; the window manager's
// minimise and restore (a spontaneous hide and show) are no opening, nor is a show while shown.
TEST_F(WindowSystemTest, OnlyTheProgramOpensAWindow) {
  PlainForm form;
  int openings = 0;
  form.OnShow = [&] { ++openings; };
  form.show();
  ui::ProcessEvents();
  EXPECT_EQ(openings, 1);
  form.sendMinimize();
  ui::ProcessEvents();
  EXPECT_TRUE(form.minimized());
  form.sendRestore();
  ui::ProcessEvents();
  EXPECT_FALSE(form.minimized());
  EXPECT_EQ(openings, 1);

  // Shown again while minimised: it comes back, and that is no opening either.
  form.sendMinimize();
  form.show();
  EXPECT_FALSE(form.minimized());
  EXPECT_EQ(openings, 1);

  form.hide();
  form.show();
  EXPECT_EQ(openings, 2);

  form.hide();
  ui::SetModalDriver([&](ui::Form& f) {
    f.sendMinimize();
    f.sendRestore();
    ui::ProcessEvents();
    f.close();
  });
  form.showModal();
  EXPECT_EQ(openings, 3);
}

enum class Blocker { None, ModalWindow, MessageBox };

struct CloseCase {
  const char* name;
  Blocker blocker;
  bool ownRule;  // the window has an OnCloseRequest
  bool hides;    // the request closed (hid) the window
  bool ruleRan;  // its OnCloseRequest ran
};

// A close request runs the window's own rule, or closes it as close() does; a window behind a modal
// window or a message box takes no input, and its close requests are ignored.
TEST_F(WindowSystemTest, CloseRequestsFollowTheWindowsRuleUnlessAModalIsUp) {
  const CloseCase cases[] = {
      {"plain", Blocker::None, false, true, false},
      {"own rule", Blocker::None, true, false, true},
      {"behind a modal window", Blocker::ModalWindow, false, false, false},
      {"own rule behind a modal window", Blocker::ModalWindow, true, false, false},
      {"behind a message box", Blocker::MessageBox, false, false, false},
  };
  for (const CloseCase& c : cases) {
    PlainForm form;
    int closes = 0;
    int rules = 0;
    form.OnClose = [&] { ++closes; };
    if (c.ownRule) form.OnCloseRequest = [&] { ++rules; };
    form.show();
    const auto request = [&] { form.pressCloseBox(); };
    PlainForm modal;
    switch (c.blocker) {
      case Blocker::None: request(); break;
      case Blocker::ModalWindow:
        ui::SetModalDriver([&](ui::Form& f) {
          request();
          f.close();
        });
        modal.showModal();
        ui::SetModalDriver(nullptr);
        break;
      case Blocker::MessageBox:
        ui::SetDialogHook(request);
        ui::ShowMessage("box");
        ui::SetDialogHook(nullptr);
        break;
    }
    EXPECT_EQ(form.visible(), !c.hides) << c.name;
    EXPECT_EQ(closes, c.hides ? 1 : 0) << c.name;
    EXPECT_EQ(rules, c.ruleRan ? 1 : 0) << c.name;
  }
}

// A message box and an error box, however short their text, are wide enough for the caption bar
// of a window manager to show the caption beside its own controls: the ending's "終わりです" once
// made a box about 110 pixels wide, whose caption openbox showed as "…" beside its four buttons.
TEST_F(WindowSystemTest, BoxesLeaveTheirCaptionRoomBesideTheFrameControls) {
  const struct {
    const char* name;
    std::function<void()> show;
  } boxes[] = {{"message", [] { ui::ShowMessage(SJ("終わりです")); }},
               {"error", [] { ui::ShowErrorBox("x"); }}};
  ui::SetApplicationTitle(SJ("ラコ"));
  ui::SetDialogTestMode(false);
  for (const auto& box : boxes) {
    int width = 0, captionWidth = 0;
    Script script;
    script.steps = {{100, box.show},
                    {200, [&] {
                       for (QWidget* w : QApplication::topLevelWidgets())
                         if (auto* shown = qobject_cast<QMessageBox*>(w); shown && shown->isVisible()) {
                           width = shown->width();
                           captionWidth = QFontMetrics(shown->font()).horizontalAdvance(shown->windowTitle());
                         }
                       ui::AnswerMessageBox();
                     }}};
    ui::SetDriver(&script, false);
    ui::RunDriven([] { return false; });
    ui::SetDriver(nullptr, false);
    EXPECT_GT(captionWidth, 0) << box.name << ": no box was shown";
    EXPECT_GE(width, captionWidth + 200) << box.name;
  }
  ui::SetDialogTestMode(true);
}

// The modal window itself answers its close request: its loop ends.
TEST_F(WindowSystemTest, AModalWindowClosesOnItsCloseRequest) {
  PlainForm modal;
  int closes = 0;
  modal.OnClose = [&] { ++closes; };
  ui::SetModalDriver([](ui::Form& f) { f.pressCloseBox(); });
  modal.showModal();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(modal.visible());
}

// Whether the button shows its focus mark: along the top of a rectangle four pixels inside its
// edge, every other pixel is black.
bool ShowsFocusMark(const ui::Form& form, const ui::Button& b) {
  const std::string path = MakeTempDir() + "shot.png";
  form.grabImage(path);
  const QImage shot(QString::fromStdString(path));
  const int y = b.top() + 4;
  bool black = shot.pixel(b.left() + 6, y) == qRgb(0, 0, 0);
  for (int x = b.left() + 7; x < b.left() + 20; ++x) {
    const bool now = shot.pixel(x, y) == qRgb(0, 0, 0);
    if (now == black) return false;
    black = now;
  }
  return true;
}

// The focused button shows the dotted focus mark, at once and whichever way the focus came; the
// others show none.
TEST_F(WindowSystemTest, TheFocusedButtonShowsTheFocusMark) {
  PlainForm form;
  ui::Button a(form, 10, 10, 80, 30, "a");
  ui::Button b(form, 100, 10, 80, 30, "b");
  a.setTabOrder(0);
  b.setTabOrder(1);
  form.finishLayout();
  form.show();
  ui::ProcessEvents();
  a.setFocus();
  ASSERT_TRUE(a.focused());
  EXPECT_TRUE(ShowsFocusMark(form, a));
  EXPECT_FALSE(ShowsFocusMark(form, b));
  b.setFocus();
  EXPECT_FALSE(ShowsFocusMark(form, a));
  EXPECT_TRUE(ShowsFocusMark(form, b));
}

struct ImeCase {
  const char* name;
  const char* before;   // the box's text (UTF-8)
  const char* preedit;  // the composition left open
  const char* commit;   // the text committed
  const char* after;    // the box's text then
};

// Text from an input method: the composition is shown but is no part of the text yet; a commit
// enters the text as typing does, under the 12-byte limit; one that would pass it, or that
// Shift_JIS cannot hold, is refused whole.
TEST_F(WindowSystemTest, InputMethodCommitsUnderTheByteLimit) {
  const ImeCase cases[] = {
      {"composing", "ぴぴ", "らこ", "", "ぴぴ"},
      {"commit", "ぴぴ", "", "らこ", "ぴぴらこ"},
      {"commit up to the limit", "ぴぴぴぴぴ", "", "ら", "ぴぴぴぴぴら"},
      {"commit past the limit", "ぴぴぴぴぴ", "", "らこ", "ぴぴぴぴぴ"},
      {"commit with a composition after it", "", "こ", "ら", "ら"},
      {"commit Shift_JIS cannot hold", "ぴ", "", "😀", "ぴ"},
  };
  PlainForm form;
  for (const ImeCase& c : cases) {
    ui::Edit e(form, 0, 0, 100, 30, ui::SjisFromUtf8(c.before));
    e.setMaxBytes(12);
    e.inputMethod(c.preedit, c.commit);
    EXPECT_EQ(ui::Utf8FromSjis(e.text()), c.after) << c.name;
    EXPECT_EQ(e.composing(), *c.preedit != 0) << c.name;
  }
}

// The Enter that confirms a composition is the input method's: the box's OnKeyDown sees no Enter
// until the composition is done.
TEST_F(WindowSystemTest, EnterInsideACompositionIsNoEnterOfTheBox) {
  PlainForm form;
  ui::Edit e(form, 0, 0, 100, 30, "");
  std::vector<std::uint16_t> keys;
  e.OnKeyDown = [&](std::uint16_t& key) { keys.push_back(key); };
  e.inputMethod("らこ", "");
  e.keyDown(ui::kKeyReturn);
  EXPECT_TRUE(keys.empty());
  e.inputMethod("", "らこ");
  e.keyDown(ui::kKeyReturn);
  EXPECT_EQ(keys, std::vector<std::uint16_t>{ui::kKeyReturn});
  EXPECT_EQ(e.text(), SJ("らこ"));
}

// SIGTERM and SIGHUP end the session: the modal window is asked to close as its close box asks,
// then the main window; when the watch ends the signals are as they were.
TEST_F(WindowSystemTest, ASignalClosesTheModalWindowThenTheMainOne) {
  for (int sig : {SIGTERM, SIGHUP}) {
    PlainForm main;
    PlainForm modal;
    main.setMain(true);
    std::vector<std::string> asked;
    main.OnCloseRequest = [&] {
      asked.push_back("main");
      main.close();
    };
    modal.OnCloseRequest = [&] {
      asked.push_back("modal");
      modal.close();
    };
    main.show();
    {
      const ui::SessionEnd watch(main);
      ui::SetModalDriver([&](ui::Form&) {
        std::raise(sig);
        EXPECT_TRUE(ProcessEventsUntil([&] { return !asked.empty(); })) << sig;
      });
      modal.showModal();
      ui::SetModalDriver(nullptr);
      EXPECT_TRUE(ProcessEventsUntil([&] { return main.closed(); })) << sig;
      EXPECT_EQ(asked, (std::vector<std::string>{"modal", "main"})) << sig;
    }
    struct sigaction now {};
    ASSERT_EQ(sigaction(sig, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << sig;
    ui::Clock::Start(ui::Pacing::Manual);
  }
}

// The player's choice of window system stands; otherwise X11 wherever there is an X display, also
// on a Wayland desktop (XWayland), where the windows could not take their places; Wayland itself
// only where there is no X server.
TEST(WindowSystemChoice, PlayersChoiceElseX11WhereThereIsADisplay) {
  using Env = std::map<std::string, std::string>;
  const struct {
    const char* name;
    std::vector<std::string> args;
    Env env;
    const char* system;
    bool chosen;
  } cases[] = {
      {"X11Desktop", {}, {{"DISPLAY", ":0"}}, "xcb", false},
      {"WaylandDesktopWithX", {}, {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "xcb", false},
      {"WaylandOnly", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland", false},
      {"PlayerSetPlatform", {}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, "wayland", true},
      {"EmptyPlatformIsUnset", {}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}}, "xcb", false},
      {"PlatformArgument", {"-platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, "offscreen", true},
      {"EmptyWaylandDisplay", {}, {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", ""}}, "xcb", false},
      {"WaylandDesktopPlayerChoseWayland",
       {},
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
       "wayland",
       true},
      {"NoDisplay", {}, {}, "", false},
  };
  for (const auto& c : cases) {
    const ui::WindowSystem found = ui::FindWindowSystem(c.args, [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(found.name, c.system) << c.name;
    EXPECT_EQ(found.chosen, c.chosen) << c.name;
  }
}

}  // namespace

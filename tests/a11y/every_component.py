# Every component a screen reader is shown has a role and a name, in each of the windows as they
# show in play: the title screen (whose 続き is described by whom it continues) and the list of the
# controls F1 opens over it; the raising screen before and after a visitor speaks and with an item
# selected; the picture window; the missile test before and after the shot, its button named by
# what it does next. The debug buttons, which no eye sees, never show to the reader either, but the
# focus passing over them on Tab says what each is.
import sys
import time

import pyatspi

from bus import (await_keyboard, components, events_since, fail, find, focused, key, key_until, need,
                 press, pump, run, showing, tab_to, text, within)

# Roles that say nothing of what a component is.
EMPTY_ROLES = {pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID, pyatspi.ROLE_PANEL}
seen = {}


def check(window, scene):
    shown = [c for c in components(window) if showing(c)]
    if not shown:
        fail("%s: nothing is shown" % scene)
    for c in shown:
        role = c.getRole()
        if role in EMPTY_ROLES:
            fail("%s: a %s %r says nothing of what it is" % (scene, c.getRoleName(), c.name))
        if not c.name:
            fail("%s: a %s has no name" % (scene, c.getRoleName()))
        seen[c.getRoleName()] = seen.get(c.getRoleName(), 0) + 1
    print("%s: %d components" % (scene, len(shown)))


def entries(lst):
    return [lst.getChildAtIndex(i) for i in range(lst.childCount)]


def every_component(game):
    title = game.await_window(pyatspi.ROLE_DIALOG, "ラコ")
    check(title, "the title screen")
    box = need(title, pyatspi.ROLE_TEXT)
    if box.name != "みさいる君の名前を教えてちょ" or box.description != "（全角文字でいれてね＆初期化時のみ）":
        fail("the name box is named %r and described %r" % (box.name, box.description))
    resume = need(title, pyatspi.ROLE_PUSH_BUTTON, "続き（ｐｏｒｏｍｉ）")
    if not resume.description.startswith("「ミホ」（レベル "):
        fail("続き is described %r, not by whom it continues" % resume.description)

    # F1 opens the list of the controls over the title screen, with the focus in it; Escape closes it.
    await_keyboard(title)
    key("F1")
    controls = game.await_window(pyatspi.ROLE_FRAME, "操作の一覧（F1）")
    check(controls, "the list of the controls")
    listed = need(controls, pyatspi.ROLE_LIST, "操作の一覧")
    await_keyboard(controls)
    within(10, "the focus in the list of the controls",
           lambda: focused(listed) or any(focused(e) for e in entries(listed)))
    rows = [e.name for e in entries(listed)]
    if "タイトル画面" not in rows or not any(r.startswith("  F1 ") for r in rows):
        fail("the list of the controls reads %r" % rows[:4])
    key("Escape")
    within(10, "the list of the controls closing", lambda: not game.window(pyatspi.ROLE_FRAME, "操作の一覧（F1）"))
    await_keyboard(title)
    press(resume)
    raising = game.await_window(pyatspi.ROLE_FRAME, "ミホ")
    within(10, "her condition word", lambda: find(raising, pyatspi.ROLE_LABEL, "通常"))
    check(raising, "the raising screen")

    # The debug buttons: never showing (no eye sees them), but the focus passing over them says
    # what each is.
    debugs = ["%s（デバッグ用のボタン、画面の外）" % d
              for d in ("exp_up", "exp_down", "hp_up", "悪アップ", "悪ダウン", "挫折アップ", "挫折ダウン")]
    for debug in debugs:
        b = find(raising, pyatspi.ROLE_PUSH_BUTTON, debug, shown=False)
        if b is None:
            fail("the debug button %r is not there for the reader's focus" % debug)
        if showing(b):
            fail("the debug button %r is shown" % debug)
    items = need(raising, pyatspi.ROLE_LIST, "アイテム")
    end = need(raising, pyatspi.ROLE_PUSH_BUTTON, "終了")
    await_keyboard(raising)
    tab_to(items)
    for button in ("核", "研究", "修理"):
        target = need(raising, pyatspi.ROLE_PUSH_BUTTON, button)
        key_until("Tab", "the focus on %s" % button, lambda: focused(target), tries=1, seconds=5)
    passed = time.monotonic()
    for _ in range(8):
        key("Tab")
    within(10, "the focus on 終了", lambda: focused(end))
    pump(0.5)
    heard = [s.name for (_, _, s, x) in events_since(passed, "object:state-changed:focused")
             if s is not None and s.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    heard = [n for i, n in enumerate(heard) if i == 0 or heard[i - 1] != n]
    # The focus's arrival on 修理, awaited above, may be delivered after the Tabs began.
    if heard[:1] == ["修理"]:
        heard = heard[1:]
    if heard != debugs + ["終了"]:
        fail("Tab over the debug buttons reported the focus on %s" % heard)
    key_until("Tab", "the focus back on the list", lambda: focused(items), tries=1, seconds=5)

    # The picture item, from the keyboard: the description and 使う, then the picture window.
    about = need(raising, pyatspi.ROLE_LABEL, "アイテムアバウト")
    key_until("Down", "the picture item's description", lambda: text(about) == "丘の上から撮った町の写真。")
    within(5, "使う", lambda: find(raising, pyatspi.ROLE_PUSH_BUTTON, "使う"))
    check(raising, "the raising screen with an item selected")
    key("Return")
    picture = game.await_window(pyatspi.ROLE_FRAME, "Form3")
    check(picture, "the picture window")
    if need(picture, pyatspi.ROLE_IMAGE).name != "丘の上":
        fail("the picture is not named by its title")
    press(need(picture, pyatspi.ROLE_PUSH_BUTTON, "▼"))
    within(10, "the picture window closing", lambda: not game.window(pyatspi.ROLE_FRAME, "Form3"))

    # Visitors until one asks for the missile test; each other one is answered and sent away.
    answer = find(raising, pyatspi.ROLE_PUSH_BUTTON, "▼", shown=False)
    checked_visitor = False
    for _ in range(40):
        within(60, "a visitor", lambda: showing(answer))
        line = [c for c in components(raising) if c.getRole() == pyatspi.ROLE_LABEL and text(c).startswith("試験官「")]
        if not checked_visitor:
            check(raising, "the raising screen with a visitor")
            visitor = find(raising, pyatspi.ROLE_IMAGE, "試験官")
            if visitor is None:
                fail("the visitor's picture is not named by the visitor's name")
            checked_visitor = True
        press(answer)
        if line and text(line[0]) == "試験官「あの的を撃ってみて」":
            break
        pump(0.3)
        if showing(answer):
            press(answer)
        within(10, "the visitor leaving", lambda: not showing(answer))
    else:
        fail("no visitor asked for the missile test")
    test = game.await_window(pyatspi.ROLE_DIALOG, "ミサイル実験")
    check(test, "the missile test")
    for gauge in ("アドレナリン", "同情心"):
        need(test, pyatspi.ROLE_PROGRESS_BAR, gauge)
    # The button is named by what its next press does: it fires, then goes on to the next line.
    fire = need(test, pyatspi.ROLE_PUSH_BUTTON)
    if fire.name != "発射":
        fail("the test's button is named %r before the shot, not 発射" % fire.name)
    press(fire)
    within(10, "the shot", lambda: fire.name == "次へ")
    pump(0.3)
    check(test, "the missile test after the shot")
    for _ in range(5):
        if not game.window(pyatspi.ROLE_DIALOG, "ミサイル実験"):
            break
        press(fire)
        pump(0.5)
    within(10, "the test closing", lambda: not game.window(pyatspi.ROLE_DIALOG, "ミサイル実験"))
    print("roles seen: %s" % ", ".join("%s %d" % kv for kv in sorted(seen.items())))


sys.exit(run(every_component))

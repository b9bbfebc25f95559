# A player who cannot see plays on by keys and by what the bus announces alone: continues a stored
# game that soon runs away, hears the runaway with what to do and the time left, and stops it with
# 2 inside the countdown; trains with 1 and hears the level reached; asks for her state (S) and the
# last line again (R); pauses (P), finds the game's time held and a training refused, and goes on;
# uses the last item from the keyboard and finds the focus on a live object; answers visitors with
# V until one asks for the missile test, whose button is named by what it does next; ends with
# 終了 and hears the game stored. The run is recorded; replayed headless from the same start, it
# stores the same game, byte for byte, the pause and all.
import os
import shutil
import subprocess
import sys
import time

import pyatspi

from bus import (await_keyboard, components, events, fail, find, focused, key, need, pump, run, showing,
                 tab_to, within)

FOLDER = os.environ["RAKO_FOLDER"]
RECORDING = os.path.join(FOLDER, "listens.rako")
START = os.path.join(FOLDER, "listens-start.dat")


def store_runaway_game():
    """A stored game of ミホ that runs away at the first evaluation (her precision just below
    zero: fury 17), one experience point short of level 2, with 50 life force, owning the flower."""
    name = "ミホ".encode("cp932")
    stats = [50, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 99, 0, 0]  # hp nakayosi crazy ... exp aku zasetu
    lines = [name] + [b"%d" % v for v in [1, 0, 1] + stats] + [b"1"] + [b"0"] * 255
    with open(os.path.join(FOLDER, "mydata.dat"), "wb") as f:
        f.write(b"".join(l + b"\r\n" for l in lines))
    shutil.copyfile(os.path.join(FOLDER, "mydata.dat"), START)


def said_since(start):
    """What the game's notifications said since then, in order (the name as each showed)."""
    return [x for (t, e, s, x) in events
            if t >= start and e == "object:state-changed:showing" and x]


def hear(start, what, check, seconds):
    """Waits for a line said since start that check() accepts; returns it."""
    return within(seconds, what, lambda: next((x for x in said_since(start) if check(x)), None))


def window_named(game, name):
    return game.window(pyatspi.ROLE_FRAME, name)


def listens(game):
    title = game.await_window(pyatspi.ROLE_DIALOG, "ラコ")
    need(title, pyatspi.ROLE_PUSH_BUTTON, "続き（ｐｏｒｏｍｉ）")
    within(10, "the focus on 続き", lambda: focused(find(title, pyatspi.ROLE_PUSH_BUTTON, "続き（ｐｏｒｏｍｉ）")))
    started = time.monotonic()
    key("space")
    raising = game.await_window(pyatspi.ROLE_FRAME, "ミホ")
    await_keyboard(raising)
    research = need(raising, pyatspi.ROLE_PUSH_BUTTON, "研究")

    # The runaway, heard: what to do and the time left; then the time at 20 seconds; 2 stops her.
    # The first evaluation comes within 5 s; a machine loaded by a whole parallel suite has been
    # seen to take over 30 s to bring its notification across the bus.
    line = hear(started, "the runaway", lambda x: x.startswith("暴走！"), 90)
    if not line.startswith("暴走！ 2 キーか「停止」で止めて。残り ") or not line.endswith(" 秒"):
        fail("the runaway was heard as %r" % line)
    left = int(line.split("残り ")[1].split(" ")[0])
    if not 25 <= left <= 30:
        fail("the runaway left %d seconds" % left)
    told = time.monotonic()
    hear(told, "20 seconds left", lambda x: x == "残り 20 秒", 20)
    if research.name != "停止":
        fail("in the runaway the research button reads %r" % research.name)
    pressed = time.monotonic()
    key("2")
    hear(pressed, "the runaway stopped", lambda x: x == "暴走が止まった", 5)
    within(5, "研究 again", lambda: research.name == "研究")
    print("runaway: %r, stopped %.1f s after it was told" % (line, pressed - told))

    # A training by its key, and the level it reaches.
    pressed = time.monotonic()
    key("1")
    hear(pressed, "the level reached", lambda x: x == "レベル 2 になった！", 5)

    # Her state, and the last line again.
    pressed = time.monotonic()
    key("s")
    state = hear(pressed, "her state", lambda x: "。生命力 " in x, 5)
    for part in ("強さ ", "、精密性 ", "、健康 ", "、心 ", "、レベル 2、経験値 10"):
        if part not in state:
            fail("her state %r lacks %r" % (state, part))
    pressed = time.monotonic()
    key("r")
    hear(pressed, "the last line again", lambda x: x == state, 5)

    # The pause: the caption says so, her life does not come back, a training waits; P goes on.
    life = need(raising, pyatspi.ROLE_PROGRESS_BAR, "生命力")
    pressed = time.monotonic()
    key("p")
    hear(pressed, "the pause", lambda x: x == "一時停止。P で再開", 5)
    within(5, "the caption's pause", lambda: window_named(game, "ミホ（一時停止）"))
    held = life.queryValue().currentValue
    key("1")
    hear(pressed, "the training refused in the pause", lambda x: x == "一時停止中。P で再開", 5)
    pump(6)
    if life.queryValue().currentValue != held:
        fail("in the pause her life went from %s to %s" % (held, life.queryValue().currentValue))
    pressed = time.monotonic()
    key("p")
    hear(pressed, "going on", lambda x: x == "再開", 5)
    within(5, "the caption back", lambda: window_named(game, "ミホ"))

    # The last item, from the keyboard: the list empties and the focus goes on to 核, alive.
    items = need(raising, pyatspi.ROLE_LIST, "アイテム")
    nuclear = need(raising, pyatspi.ROLE_PUSH_BUTTON, "核")
    tab_to(items)
    key("Down")
    within(5, "the flower selected", lambda: find(raising, pyatspi.ROLE_PUSH_BUTTON, "使う"))
    used = time.monotonic()
    key("Return")
    hear(used, "the flower's result", lambda x: x.startswith("友情が"), 5)
    within(5, "the focus on 核", lambda: focused(nuclear))
    if items.childCount != 0:
        fail("the list still holds %d entries" % items.childCount)
    focus = [s for (t, e, s, x) in events if t >= used and e == "object:state-changed:focused" and focused(s)]
    if not focus or focus[-1] != nuclear:
        fail("after the last item the focus was reported on %s" % [s.name for s in focus])

    # Visitors, answered with V, until one asks for the missile test: its button says what it does.
    answer = find(raising, pyatspi.ROLE_PUSH_BUTTON, "▼", shown=False)
    for _ in range(25):
        within(90, "a visitor", lambda: showing(answer))
        line = within(5, "the visitor's line", lambda: next(
            (c.queryText().getText(0, -1) for c in components(raising)
             if c.getRole() == pyatspi.ROLE_LABEL and c.queryText().getText(0, -1).startswith("試験官「")), None))
        key("v")
        if line.endswith("「あの的を撃ってみて」"):
            break
        pump(0.5)
        key("v")
        within(5, "the visitor leaving", lambda: not showing(answer))
    else:
        fail("no visitor asked for the missile test")
    test = game.await_window(pyatspi.ROLE_DIALOG, "ミサイル実験")
    fire = need(test, pyatspi.ROLE_PUSH_BUTTON)
    within(10, "the focus on the test's button", lambda: focused(fire))
    names = [fire.name]
    for _ in range(8):
        pressed = time.monotonic()
        key("space")
        # Each press says the test's next line, or closes the window.
        within(10, "the test going on", lambda: not game.window(pyatspi.ROLE_DIALOG, "ミサイル実験")
               or said_since(pressed))
        pump(0.3)
        if not game.window(pyatspi.ROLE_DIALOG, "ミサイル実験"):
            break
        names.append(fire.name)
    if names[0] != "発射" or names[-1] != "閉じる" or any(n != "次へ" for n in names[1:-1]):
        fail("the test's button was named %s" % names)
    print("the missile test's button: %s" % " / ".join(names))

    # 終了, from the keyboard: the game stored, said before the program ends.
    await_keyboard(raising)
    end = need(raising, pyatspi.ROLE_PUSH_BUTTON, "終了")
    tab_to(end)
    pressed = time.monotonic()
    key("space")
    hear(pressed, "the game stored", lambda x: x == "ゲームを保存した", 5)
    game.process.wait(20)

    # The recorded run, replayed headless from the same start, stores the same game.
    stored = open(os.path.join(FOLDER, "mydata.dat"), "rb").read()
    shutil.copyfile(START, os.path.join(FOLDER, "mydata.dat"))
    replay = subprocess.run([os.path.join(FOLDER, "rako"), "--headless", "--replay", RECORDING],
                            cwd=FOLDER, capture_output=True, text=True, timeout=120)
    if replay.returncode != 0:
        fail("the replay ended with %d: %s" % (replay.returncode, replay.stderr))
    if open(os.path.join(FOLDER, "mydata.dat"), "rb").read() != stored:
        fail("the replay stored another game")
    with open(RECORDING) as f:
        keys = [l for l in f if " windowkey " in l]
    if len(keys) < 4:
        fail("the recording holds %d keys of the window" % len(keys))


store_runaway_game()
os.environ["RAKO_COMMAND"] += " --record " + RECORDING
sys.exit(run(listens))

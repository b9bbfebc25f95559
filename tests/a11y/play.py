# A player who cannot see the screen continues the stored game, through the accessibility bus
# alone: reads her condition word and her life force, trains her and hears the life force fall by
# 10, hears that nothing else changes while nothing does, waits for a visitor and hears the line,
# answers it (taking the missile test if the visitor asks for one) and finds the gift in the item
# list, selects it with the keyboard, reads its description, uses it with Enter and reads the
# result line and her friendship grown by the item's amount.
import sys
import time

import pyatspi

from bus import (await_keyboard, components, events_since, fail, find, key, key_until, need, press,
                 pump, run, showing, tab_to, text, value, within)

VISITOR = "試験官"
VISITOR_ABOUT = "的を用意してきた。"
GIFT = "白い花"
GIFT_ABOUT = "丘で摘んできた小さな白い花。"
GIFT_FRIENDSHIP = 3


def labelled_by(obj):
    for r in obj.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return r.getTarget(0)
    return None


def entries(lst):
    return [lst.getChildAtIndex(i).name for i in range(lst.childCount)]


def selected_entry(lst):
    for i in range(lst.childCount):
        entry = lst.getChildAtIndex(i)
        if entry is not None and entry.getState().contains(pyatspi.STATE_SELECTED):
            return entry.name
    return None


def announced(label, since):
    """The texts the label's notification was shown with since then."""
    said = []
    for c in [label.getChildAtIndex(i) for i in range(label.childCount)]:
        if c is not None and c.getRole() == pyatspi.ROLE_NOTIFICATION:
            for (_, _, _, _) in events_since(since, "object:state-changed:showing", c):
                said.append(c.name)
    return said


def take_test(game, started):
    """Presses the test window's button until it closes; returns the lines it said."""
    test = game.await_window(pyatspi.ROLE_DIALOG, "ミサイル実験")
    # The test's line is its live label, the one with a notification.
    kaiwa = within(10, "the test's line", lambda: [c for c in find_all(test, pyatspi.ROLE_LABEL) if c.childCount == 1][0])
    lines = [text(kaiwa)]
    for _ in range(10):
        if not showing(test):
            break
        fire = find(test, pyatspi.ROLE_PUSH_BUTTON)
        if fire is None:
            break
        before = text(kaiwa)
        press(fire)
        within(10, "the test's next line", lambda: not showing(test) or text(kaiwa) != before)
        if showing(test):
            lines.append(text(kaiwa))
    return lines


def find_all(window, role):
    return [c for c in components(window) if c.getRole() == role and showing(c)]


def play(game):
    title = game.await_window(pyatspi.ROLE_DIALOG, "ラコ")
    press(need(title, pyatspi.ROLE_PUSH_BUTTON, "続き（ｐｏｒｏｍｉ）"))
    raising = game.await_window(pyatspi.ROLE_FRAME, "ミホ")

    # Her condition word, and her portrait named by it.
    word = within(10, "her condition word", lambda: find(raising, pyatspi.ROLE_LABEL, "通常"))
    portrait = find(raising, pyatspi.ROLE_IMAGE, "通常")
    if portrait is None or labelled_by(portrait) != word:
        fail("her portrait is not named by her condition word")

    # Her life force: the gauge named by the label beside it.
    life = need(raising, pyatspi.ROLE_PROGRESS_BAR, "生命力")
    if life.parent.getRole() != pyatspi.ROLE_STATUS_BAR:
        fail("the life force gauge is not in the status display")
    if labelled_by(life) is None or labelled_by(life).name != "生命力":
        fail("the life force gauge is not labelled by its label")
    if (life.queryValue().minimumValue, life.queryValue().maximumValue) != (0, 100):
        fail("the life force gauge's range is not 0 to 100")
    first = value(life)
    if first != 50:
        fail("the stored life force 50 reads %s" % first)

    # Life force comes back by 2 every five seconds; right after that, nuclear work takes 10.
    grown = within(10, "life force coming back", lambda: value(life) != first and value(life))
    if grown != first + 2:
        fail("life force came back from %s to %s" % (first, grown))
    pressed = time.monotonic()
    press(need(raising, pyatspi.ROLE_PUSH_BUTTON, "核"))
    fallen = within(2, "life force falling", lambda: value(life) != grown and value(life))
    if fallen != grown - 10:
        fail("nuclear work took life force from %s to %s, not by 10" % (grown, fallen))
    # A gauge's value goes out at most twice a second: the fall comes with the next.
    within(2, "the fall's value change", lambda: events_since(pressed, "object:property-change:accessible-value", life))

    # The status refresh rewrites every number ten times a second, and the condition display her
    # word every 0.6 s: unchanged, they send nothing (a visitor may come meanwhile).
    rewritten = [c for c in components(raising)
                 if c.getRole() == pyatspi.ROLE_PROGRESS_BAR or c == word
                 or (c.getRole() == pyatspi.ROLE_LABEL and text(c).lstrip("-").isdigit())]
    if len(rewritten) < 13 + 6 + 1:
        fail("only %d gauges and numbers found" % len(rewritten))
    pump(0.5)
    quiet = time.monotonic()
    pump(1.5)
    sent = [e for e in events_since(quiet, "object:") if e[2] in rewritten]
    if sent:
        fail("%d events while nothing changed, the first %s from %s %r" %
             (len(sent), sent[0][1], sent[0][2].getRoleName(), sent[0][2].name))

    # The three live labels: her word, the item's description, and the visitor's line.
    about = need(raising, pyatspi.ROLE_LABEL, "アイテムアバウト")
    live = [c for c in find_all(raising, pyatspi.ROLE_LABEL) if c.childCount == 1]
    kaiwa = [c for c in live if c not in (word, about)]
    if len(live) != 3 or len(kaiwa) != 1:
        fail("the live labels are %s" % [text(c) for c in live])
    kaiwa = kaiwa[0]
    answer = find(raising, pyatspi.ROLE_PUSH_BUTTON, "▼", shown=False)
    if answer is None:
        fail("▼ is not there")
    keys = answer.queryAction().getKeyBinding(0)
    if keys != "V":
        fail("▼'s key is %r, not V" % keys)
    items = need(raising, pyatspi.ROLE_LIST, "アイテム")
    waited = game.started
    for _ in range(20):
        line = within(60, "a visitor's line",
                      lambda: [x for (_, _, _, x) in events_since(waited, "object:text-changed:insert", kaiwa)
                               if x.startswith(VISITOR + "「")][-1])
        if text(kaiwa) != line:
            fail("the line heard %r is not the line shown %r" % (line, text(kaiwa)))
        # Heard with who the visitor is: the name, the history, the line.
        heard = "%s（%s）%s" % (VISITOR, VISITOR_ABOUT, line[len(VISITOR):])
        if heard not in announced(kaiwa, waited):
            fail("the visitor's line %r was not announced as %r (%s)" % (line, heard, announced(kaiwa, waited)))
        within(5, "▼ shown", lambda: showing(answer))
        answered = time.monotonic()
        waited = answered
        press(answer)
        if line.endswith("「あの的を撃ってみて」"):
            lines = take_test(game, answered)
            print("the missile test said: %s" % " / ".join(lines))
            pump(0.5)
            if not showing(answer):
                continue  # failed: the visitor has gone, the next one will come
        within(10, "the gift", lambda: GIFT in entries(items))
        if not any(GIFT in x for (_, _, _, x) in events_since(answered, "object:text-changed:insert", kaiwa)):
            fail("the gift's message was not heard")
        break
    else:
        fail("no gift in 20 visits")

    # The list from the keyboard: Tab to it, Down to the gift.
    await_keyboard(raising)
    tab_to(items)
    use = find(raising, pyatspi.ROLE_PUSH_BUTTON, "使う", shown=False)
    # Down until the gift's description shows (read from the label itself, as the reader asks).
    for _ in range(len(entries(items))):
        if text(about) == GIFT_ABOUT:
            break
        before = text(about)
        key_until("Down", "the description changing", lambda: text(about) != before)
    if selected_entry(items) != GIFT:
        fail("Down did not reach the gift (%s)" % entries(items))
    within(5, "the gift's description", lambda: text(about) == GIFT_ABOUT)
    within(5, "使う shown", lambda: showing(use))
    if use.queryAction().getKeyBinding(0) != "Return":
        fail("使う's key is %r, not Return" % use.queryAction().getKeyBinding(0))

    friendship = need(raising, pyatspi.ROLE_PROGRESS_BAR, "友情")
    before = value(friendship)
    used = time.monotonic()
    key("Return")
    result = within(5, "the result line", lambda: text(about) != GIFT_ABOUT and text(about))
    if result not in announced(about, used):
        fail("the result line %r was not announced" % result)
    within(5, "the gift leaving the list", lambda: GIFT not in entries(items))
    within(2, "her friendship growing", lambda: value(friendship) == before + GIFT_FRIENDSHIP)
    print("result line: %s" % result)


sys.exit(run(play))

# What the accessibility tests share: the game started under the bus, its windows and components
# found by role and name, the events it sends, presses through the action interface and keys from
# the keyboard, as a screen reader's user gives them.
import os
import shlex
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


events = []


def _heard(event):
    try:
        text = event.any_data if isinstance(event.any_data, str) else ""
        # A notification that shows: what it says, as a reader reads it then.
        if (not text and event.type == "object:state-changed:showing" and event.detail1 == 1
                and event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
            text = event.source.name
    except Exception:
        text = ""
    events.append((time.monotonic(), event.type, event.source, text))


def pump(seconds=0.0):
    """Lets the bus deliver what has come, for at least the given time."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def within(seconds, what, check):
    """Waits until check() gives a true value (and returns it), pumping the bus."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            found = check()
        except (GLib.Error, LookupError, RuntimeError):
            found = None
        if found:
            return found
        if time.monotonic() >= end:
            fail("waited %d s for %s" % (seconds, what))
        time.sleep(0.05)


class Game:
    def __init__(self):
        pyatspi.Registry.registerEventListener(
            _heard, "object:text-changed", "object:property-change:accessible-name",
            "object:property-change:accessible-value", "object:state-changed:showing",
            "object:state-changed:focused", "window:activate")
        folder = os.environ["RAKO_FOLDER"]
        self.log = open(os.path.join(folder, "rako.log"), "w")
        self.started = time.monotonic()
        env = {k: v for k, v in os.environ.items() if k != "AT_SPI_BUS_ADDRESS"}
        self.process = subprocess.Popen(shlex.split(os.environ["RAKO_COMMAND"]), cwd=folder, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = within(20, "the game on the accessibility bus", self._find_app)
        # Every question goes to the game itself: what the client library keeps of names and
        # states is not what is tried here.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def close(self):
        """Ends the game as the desktop's logout does (it stores the game); its exit code."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        return self.process.returncode

    def window(self, role, name=None):
        for w in self.app:
            if w is not None and w.getRole() == role and (name is None or w.name == name) and showing(w):
                return w
        return None

    def await_window(self, role, name=None, seconds=20):
        return within(seconds, "the window %r" % name, lambda: self.window(role, name))


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def components(window):
    """The window's components, in the window's order, with those they hold."""
    found = []

    def walk(o):
        for i in range(o.childCount):
            c = o.getChildAtIndex(i)
            if c is None:
                continue
            found.append(c)
            walk(c)

    walk(window)
    return found


def find(window, role, name=None, shown=True):
    for c in components(window):
        if c.getRole() == role and (name is None or c.name == name) and (not shown or showing(c)):
            return c
    return None


def need(window, role, name=None):
    c = within(10, "a %s %r" % (role, name), lambda: find(window, role, name))
    return c


def text(obj):
    t = obj.queryText()
    return t.getText(0, -1)


def value(obj):
    return obj.queryValue().currentValue


def x_focus():
    """The window that has the X server's keyboard focus, by its name."""
    got = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True)
    return got.stdout.strip() or got.stderr.strip()


def key_until(name, what, check, tries=3, seconds=3):
    """Presses the key until check() holds, waiting a while after each press."""
    for _ in range(tries):
        key(name)
        try:
            return within(seconds, what, check)
        except Failure:
            pass
    fail("%s never came after %d presses of %s (the X focus: %s)" % (what, tries, name, x_focus()))


def press(obj):
    """The action a screen reader's user gives to press a component."""
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail("%s %r has no press action (%s)" % (obj.getRoleName(), obj.name,
                                             [action.getName(i) for i in range(action.nActions)]))


def key(name):
    """A key, as the keyboard gives it (through the X server's test extension: the desktop's own
    device event controller could press it on another session's display when several run)."""
    subprocess.run(["xdotool", "key", name], check=True)
    pump(0.1)


def focused(obj):
    return obj.getState().contains(pyatspi.STATE_FOCUSED)


def await_keyboard(window):
    """Waits until the window has the keyboard: the desktop has activated it (a loaded machine's
    window manager may take a while after another window closed)."""
    within(20, "the window %r active" % window.name, lambda: window.getState().contains(pyatspi.STATE_ACTIVE))


def tab_to(obj, most=16):
    """Presses Tab until the component has the focus, each time once the focus has moved."""
    for _ in range(most):
        if focused(obj):
            return
        pressed = time.monotonic()
        key("Tab")
        try:
            within(3, "the focus moving",
                   lambda: focused(obj) or events_since(pressed, "object:state-changed:focused"))
        except Failure:
            pass
    within(5, "the focus on %r" % obj.name, lambda: focused(obj))


def events_since(start, kind, source=None):
    return [(t, e, s, x) for (t, e, s, x) in events
            if t >= start and e.startswith(kind) and (source is None or s == source)]


def run(test):
    """Runs the test on the game; 0 when it passed and the game ended well."""
    game = None
    try:
        game = Game()
        test(game)
        took = time.monotonic() - game.started
        code = game.close()
        game = None
        if code != 0:
            fail("the game ended with code %s" % code)
        print("%s: passed in %.1f s" % (os.path.basename(sys.argv[0]), took))
        return 0
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr)
        # The screen as it was, beside the test's other output.
        subprocess.run(["import", "-window", "root", "a11y-%s-failure.png" % os.path.basename(sys.argv[0])[:-3]],
                       capture_output=True)
        return 1
    finally:
        if game:
            game.close()

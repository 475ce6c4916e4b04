"""Drives a window of the ostrelgui module with real X events while FLTK's loop runs.

A Scene owns a window; run() shows it and a timer steps a script: a generator that
yields a number (let the loop run that many seconds: only for checks that
something does not happen), a subprocess (wait for it to end) or a predicate
(wait until it is true). The loop ends when the script ends; whatever the
script raised is raised again by run().
"""
import ctypes
import os
import shlex
import subprocess
import time

import ostrelgui as osg


def require_display():
    assert os.environ.get("DISPLAY"), "DISPLAY is not set: these tests need an X server"


class Scene:
    def __init__(self, title, w=400, h=300, x=40, y=40):
        require_display()
        self.title = title
        self.window = osg.Handle()
        self.xid = None
        self.failure = None
        self._steps = None
        self._waiting = None
        self._deadline = None
        osg.Widget(self.window, osg.T_Form, x, y, w, h, title, None, None, 0.0)

    def run(self, script, timeout=30.0):
        osg.form_end(self.window)
        self._steps = self._with_window_id(script)
        self._deadline = time.monotonic() + timeout
        osg.timer_interval(0.05, self._tick)  # outside a callback: a new timer, re-armed by itself
        osg.start(self.window)
        if self.window.object:
            osg.widget_delete(self.window)
        if self.failure is not None:
            raise self.failure

    def _with_window_id(self, script):
        finder = subprocess.Popen(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % self.title],
                                  stdout=subprocess.PIPE, text=True)
        yield finder
        self.xid = finder.communicate()[0].split()[0]
        yield settled()
        yield from script()

    def _tick(self, data):
        try:
            if time.monotonic() > self._deadline:
                raise AssertionError("the script did not end in time")
            w = self._waiting
            if isinstance(w, subprocess.Popen):
                done = w.poll() is not None
            elif callable(w):
                done = bool(w())
            else:
                done = True
            if done:
                self._waiting = next(self._steps)
            delay = self._waiting if isinstance(self._waiting, (int, float)) else 0.02
            osg.timer_interval(delay, self._tick)
        except StopIteration:
            osg.hide(self.window)
        except BaseException as e:  # reported by run(), after the loop
            self.failure = e
            osg.hide(self.window)

    # Real input, each a sub-script: `yield from scene.click(button)`.
    def xdotool(self, *args):
        yield subprocess.Popen(["xdotool", *args])
        yield settled()

    def click(self, handle, button=1, dx=None, dy=None):
        x, y, w, h = osg.get_xywh(handle)
        yield from self.xdotool("mousemove", "--window", self.xid, str(x + (w // 2 if dx is None else dx)),
                                str(y + (h // 2 if dy is None else dy)), "click", str(button))

    def type(self, text):
        map_keys({c for c in text if ord(c) > 0x7e})
        yield from self.xdotool("windowfocus", self.xid, "type", "--delay", "10", "--", text)

    def key(self, *keys):
        yield from self.xdotool("windowfocus", self.xid, "key", "--delay", "10", *keys)


def map_keys(chars):
    """Gives each character a keycode of its own for the rest of the server's life.

    xdotool would otherwise map a spare keycode for the moment of each key and
    restore it at once: a busy client then reads the key with the old mapping."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = x11.XFree.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    assert display, "cannot open the display"
    low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
    count = high.value - low.value + 1
    table = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
    mapped = {table[i] for i in range(count * per.value)}
    spare = [low.value + i for i in range(count) if not any(table[i * per.value + j] for j in range(per.value))]
    x11.XFree(table)
    # Latin-1 keysyms are the code points; the others are 0x1000000 + the code point.
    wanted = [ord(c) if ord(c) < 0x100 else 0x1000000 + ord(c) for c in sorted(chars)]
    for code, keysym in zip(spare, [k for k in wanted if k not in mapped]):
        x11.XChangeKeyboardMapping(display, code, 1, (ctypes.c_ulong * 1)(keysym), 1)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


_x11 = ctypes.CDLL("libX11.so.6")
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XPending.argtypes = [ctypes.c_void_p]


def settled():
    """A predicate to yield after an X action: a round trip to the X server on the loop's own
    connection, then true once the loop has handled every event that came back (what an
    xdotool that has ended did, the drawing of a window just shown)."""
    display = ctypes.c_void_p.in_dll(ctypes.CDLL("libfltk.so.1.3"), "fl_display").value
    _x11.XSync(display, 0)
    return lambda: _x11.XPending(display) == 0


def settle(condition, seconds=5.0):
    """A predicate to yield: true once condition is, or after seconds (the test's checks then tell)."""
    end = time.monotonic() + seconds
    return lambda: condition() or time.monotonic() > end


def answer_later(title, *commands):
    """A process that waits for the window titled so (ASCII) to show, focuses it, then runs each
    command (a list of xdotool arguments) on the focused window.

    It gives up after 10 s, so that a dialog that never shows cannot hold the test."""
    map_keys({c for command in commands for a in command for c in a if ord(c) > 0x7e})
    steps = ["xdotool search --sync --onlyvisible --name %s windowfocus --sync %%1" % shlex.quote("^%s$" % title)]
    steps += ["xdotool " + " ".join(shlex.quote(a) for a in c) for c in commands]
    return subprocess.Popen(["timeout", "10", "sh", "-c", " && ".join(steps)])


def clipboard_reader():
    """xclip reading the clipboard; yield it, then take communicate()[0] (the loop serves the request)."""
    return subprocess.Popen(["xclip", "-o", "-selection", "clipboard"], stdout=subprocess.PIPE)

#!/usr/bin/env bash
# Start-up of the calculator against a minimal FLTK program with the same
# window and widgets: time from exec to the mapped window, and resident memory
# once the window is up. Both programs run in turn in one run, on an X server of
# their own; each figure is the median of 5 runs. Prints the ratios.
# Usage: bench/startup.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-bench}" && pwd)
app=$build/tirvelux/tirvelux
minimal=$build/bench/startup_minimal
for b in "$app" "$minimal"; do
  [ -x "$b" ] || { echo "startup: $b is not built" >&2; exit 1; }
done

exec "$here/../scripts/with-display.sh" python3 - "$app" "$minimal" <<'PY'
# Watches the root window for the programs' MapNotify through Xlib (ctypes),
# so that the time is the server's view of the mapping, not a polling step.
import ctypes, ctypes.util, os, select, statistics, subprocess, sys, time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]

class MapEvent(ctypes.Structure):  # XMapEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]

class ClientMessage(ctypes.Structure):  # XClientMessageEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("client", ClientMessage),
                ("pad", ctypes.c_long * 24)]

MAP_NOTIFY, CLIENT_MESSAGE, SUBSTRUCTURE_NOTIFY = 19, 33, 1 << 19

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("startup: no X display")
root = x11.XDefaultRootWindow(display)
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
x11.XFlush(display)
fd = x11.XConnectionNumber(display)
wm_protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
wm_delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)

def drain():
    ev = Event()
    while x11.XPending(display):
        x11.XNextEvent(display, ctypes.byref(ev))

def wait_map(seconds):
    ev = Event()
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(ev))
            if ev.type == MAP_NOTIFY and not ev.map.override_redirect:
                return ev.map.window
        select.select([fd], [], [], max(0.0, until - time.monotonic()))
    return None

def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

def close(window):
    ev = Event()
    ev.client.type = CLIENT_MESSAGE
    ev.client.window = window
    ev.client.message_type = wm_protocols
    ev.client.format = 32
    ev.client.data[0] = wm_delete
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(ev))
    x11.XFlush(display)

def run_once(path):
    drain()
    start = time.monotonic()
    proc = subprocess.Popen([path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_map(10.0)
    mapped = time.monotonic()
    if window is None:
        proc.kill()
        sys.exit(f"startup: {path} mapped no window")
    time.sleep(0.4)  # let it draw and settle
    rss = resident_kb(proc.pid)
    close(window)
    try:
        status = proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        sys.exit(f"startup: {path} did not end when its window was closed")
    if status != 0:
        sys.exit(f"startup: {path} ended with status {status}")
    return (mapped - start) * 1000.0, rss

app, minimal = sys.argv[1], sys.argv[2]
runs = 5
run_once(app)      # warm the caches
run_once(minimal)
times = {app: [], minimal: []}
memory = {app: [], minimal: []}
for _ in range(runs):
    for path in (app, minimal):
        t, kb = run_once(path)
        times[path].append(t)
        memory[path].append(kb)

# Each round runs the two programs back to back; the ratios are the medians of
# the rounds' ratios, which a load change across rounds disturbs less.
t_app, t_min = statistics.median(times[app]), statistics.median(times[minimal])
m_app, m_min = statistics.median(memory[app]), statistics.median(memory[minimal])
t_ratio = statistics.median(a / b for a, b in zip(times[app], times[minimal]))
m_ratio = statistics.median(a / b for a, b in zip(memory[app], memory[minimal]))
print(f"time to mapped window, median of {runs}: tirvelux {t_app:.1f} ms, minimal {t_min:.1f} ms"
      f" (fastest: {min(times[app]):.1f} ms, {min(times[minimal]):.1f} ms)")
print(f"resident memory after start, median of {runs}: tirvelux {m_app:.0f} kB, minimal {m_min:.0f} kB")
print(f"ratio startup_time {t_ratio:.2f} (target <= 1.30)")
print(f"ratio resident_memory {m_ratio:.2f} (target <= 1.30)")
PY

#!/usr/bin/env python3
"""A foreign-language client: declares the records itself and drives the library through ctypes.

Usage: ctypes_client.py PATH/TO/libostrelgui.so.1   (DISPLAY must be set)
"""
import ctypes as C
import sys


class Handle(C.Structure):
    _fields_ = [("object", C.c_void_p), ("type", C.c_int32), ("extra", C.c_int32)]


class String(C.Structure):
    _fields_ = [("data", C.c_char_p), ("length", C.c_ssize_t), ("capacity", C.c_ssize_t)]


def counted(text):
    raw = text.encode("utf-8")
    buf = C.create_string_buffer(raw)
    s = String(C.cast(buf, C.c_char_p), len(raw), len(raw) + 1)
    s._keep = buf  # keep the bytes alive with the record
    return s


def read(record_ptr):
    r = record_ptr.contents
    if not r.data:
        return ""
    return C.string_at(r.data, r.length & (2**63 - 1)).decode("utf-8")


T_Button, T_Edit, T_Form = 20, 30, 70
CALLBACK = C.CFUNCTYPE(None, C.c_void_p, C.c_void_p)
TIMER = C.CFUNCTYPE(None, C.c_void_p)


def main():
    assert C.sizeof(Handle) == 16 and C.sizeof(String) == 24
    lib = C.CDLL(sys.argv[1])
    lib.Widget.argtypes = [C.POINTER(Handle), C.c_int, C.c_int, C.c_int, C.c_int, C.c_int,
                           C.POINTER(String), CALLBACK, TIMER, C.c_double]
    lib.text.argtypes = [C.POINTER(Handle), C.POINTER(String)]
    # ctypes refuses attribute names with two underscores on each side: index instead.
    get_text, widget_type = lib["__get_text__"], lib["__widget_type__"]
    get_text.argtypes = widget_type.argtypes = [C.POINTER(Handle)]
    get_text.restype = widget_type.restype = C.POINTER(String)
    lib.start.argtypes = [C.POINTER(Handle)]
    lib.hide.argtypes = [C.POINTER(Handle)]
    lib.widget_exists.argtypes = [C.POINTER(Handle)]
    lib.widget_exists.restype = C.c_ubyte
    lib.get_focus.restype = Handle

    window, field, button = Handle(), Handle(), Handle()
    seen = {}

    def on_press(widget, data):
        seen["press"] = (widget == button.object, data)

    def on_timer(data):
        seen["timer"] = data == window.object
        lib.text(C.byref(field), C.byref(counted("from the timer é")))
        seen["text"] = read(get_text(C.byref(field)))
        lib.hide(C.byref(window))

    press_cb, timer_cb, no_timer, no_cb = CALLBACK(on_press), TIMER(on_timer), TIMER(), CALLBACK()
    lib.Widget(C.byref(window), T_Form, 50, 50, 300, 120, C.byref(counted("ctypes")), no_cb, timer_cb, 0.2)
    lib.Widget(C.byref(field), T_Edit, 10, 10, 200, 25, C.byref(counted("")), no_cb, no_timer, 0.0)
    lib.Widget(C.byref(button), T_Button, 10, 50, 100, 25, C.byref(counted("Go")), press_cb, no_timer, 0.0)
    assert window.type == T_Form and window.extra == 0 and lib.widget_exists(C.byref(window)) == 1
    assert read(widget_type(C.byref(button))) == "T_Button"
    lib.text(C.byref(field), C.byref(counted("hello")))
    assert read(get_text(C.byref(field))) == "hello"
    focus = lib.get_focus()
    assert (focus.object, focus.type, focus.extra) == (None, 0, 0)

    lib.start(C.byref(window))  # returns when the timer hides the window
    assert seen.get("timer") is True, seen
    assert seen.get("text") == "from the timer é", seen
    print("ctypes_client: ok")


if __name__ == "__main__":
    main()

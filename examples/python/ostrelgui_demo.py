#!/usr/bin/env python3
"""A list of words, buttons to add and remove them, and a canvas drawing one bar per word.

Run: python3 ostrelgui_demo.py [--close-after SECONDS]
(from the build tree: PYTHONPATH=build/python python3 examples/python/ostrelgui_demo.py)"""
import sys

import ostrelgui as osg

window, field, words, add, remove, pane, canvas = (osg.Handle() for _ in range(7))


def draw_bars(widget):
    osg.fl_grafmode(190, 240)  # dark blue, y upward from the bottom row
    for i in range(1, osg.list_item_count(words) + 1):
        osg.fl_pen_color(osg.fl_rgb(240, 200 - 12 * i, 60), 0)
        osg.fl_rectangle_fill(10, 20 * i, 12 * len(osg.list_item_read(words, i)), 14)


def on_add(widget, data):
    if osg.get_text(field).strip():
        osg.list_item_add(words, osg.get_text(field))
        osg.text(field, "")
        osg.widget_redraw(canvas)


def on_remove(widget, data):
    osg.list_item_delete(words, osg.list_item_index(words))
    osg.widget_redraw(canvas)


close_after = float(sys.argv[2]) if sys.argv[1:2] == ["--close-after"] else 0.0
osg.Widget(window, osg.T_Form, 100, 100, 420, 260, "Words", None,
           (lambda data: osg.hide(window)) if close_after else None, close_after)
osg.Widget(field, osg.T_Edit, 10, 10, 200, 25, "", None, None, 0.0)
osg.Widget(words, osg.T_List, 10, 45, 200, 165, "", None, None, 0.0)
osg.Widget(add, osg.T_Button, 10, 220, 95, 30, "Add", on_add, None, 0.0)
osg.Widget(remove, osg.T_Button, 115, 220, 95, 30, "Remove", on_remove, None, 0.0)
osg.Widget(pane, osg.T_Form, 220, 10, 190, 240, "", None, None, 0.0)  # the canvas's own subwindow
osg.Widget(canvas, osg.T_Canvas, 0, 0, 190, 240, "", draw_bars, None, 0.0)
osg.form_end(pane)
for word in ("ctypes", "déjà vu", "canvas"):
    osg.list_item_add(words, word)
osg.form_end(window)
osg.start(window)

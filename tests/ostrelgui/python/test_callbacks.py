"""Python callables behind every callback shape: draw routines, timers, event hooks, buffer and link
callbacks; alive after their last reference is dropped, and contained when they raise."""
import contextlib
import gc
import io
import os
import struct
import tempfile
import unittest

import ostrelgui as osg
from support import Scene, settle

PUSH, RELEASE = osg.OSG_EVENT_PUSH, osg.OSG_EVENT_RELEASE


def bmp_pixel(path, x, y):
    """(r, g, b) at (x, y) from the top of a 32-bit bottom-up BMP."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    assert bits == 32 and height > 0
    b, g, r = data[offset + ((height - 1 - y) * width + x) * 4:][:3]
    return r, g, b


class Canvas(unittest.TestCase):
    def test_a_lambda_draw_routine_draws_after_gc(self):
        scene = Scene("canvas", 200, 150)
        canvas = osg.Handle()
        red = osg.fl_rgb(255, 0, 0)
        drawn = []
        osg.Widget(canvas, osg.T_Canvas, 0, 0, 200, 150, "",
                   lambda c: (drawn.append(c), osg.fl_grafmode(200, 150), osg.fl_pen_color(red, 0),
                              osg.fl_rectangle_fill(20, 100, 40, 30)), None, 0.0)
        gc.collect()
        with tempfile.TemporaryDirectory() as work:
            shot = os.path.join(work, "canvas.bmp")

            def script():
                yield settle(lambda: drawn)
                osg.widget_save_img(scene.window, shot)
            scene.run(script)
            # y counts upward from the bottom: the rectangle's top edge is at FLTK y = 150 - 100.
            self.assertEqual(bmp_pixel(shot, 40, 60), (255, 0, 0))
            self.assertNotEqual(bmp_pixel(shot, 150, 20), (255, 0, 0))
        self.assertTrue(drawn)
        self.assertTrue(all(c == canvas.object for c in drawn))


class Timers(unittest.TestCase):
    def test_a_timer_rearmed_from_python_and_one_removed_by_its_callable(self):
        scene = Scene("timers")
        box, cancelled = osg.Handle(), osg.Handle()
        seen, never = [], []

        def tick(data):
            seen.append(data)
            if len(seen) < 3:
                osg.timer_interval(0.02, tick)
        osg.Widget(box, osg.T_Alpha, 10, 10, 50, 20, "", None, tick, 0.05)
        late = lambda data: never.append(data)  # noqa: E731
        late_after = 0.1
        osg.Widget(cancelled, osg.T_Alpha, 10, 40, 50, 20, "", None, late, late_after)
        osg.timer_remove(cancelled, late)  # the same callable is the same C pointer
        del late
        gc.collect()

        def script():
            yield lambda: len(seen) == 3
            yield 3 * late_after  # the removed timer must not fire
        scene.run(script)
        self.assertEqual(seen, [box.object, None, None])  # re-armed timers get null data
        self.assertEqual(never, [])


class Hooks(unittest.TestCase):
    def test_an_event_hook_sees_the_click_and_runs_the_base_handling(self):
        scene = Scene("hook")
        events, pressed = [], []
        button = osg.Handle()

        def hook(widget, event):
            if event in (PUSH, RELEASE):
                events.append((event, osg.mouse_button(), widget == button.object))
            return osg.fl_handle_base(button, event)
        osg.xWidget(button, osg.T_Button_Toggle, 10, 10, 100, 30, "toggle", hook, None, 0.0)
        del hook
        gc.collect()

        def script():
            yield from scene.click(button, button=1)
            yield settle(lambda: len(events) == 2)
            pressed.append(osg.checked(button))  # the base class toggled it
            yield from scene.click(button, button=3)
            yield settle(lambda: len(events) == 4)
        scene.run(script)
        self.assertEqual(events, [(PUSH, osg.OSG_MOUSE_LEFT, True), (RELEASE, osg.OSG_MOUSE_LEFT, True),
                                  (PUSH, osg.OSG_MOUSE_RIGHT, True), (RELEASE, osg.OSG_MOUSE_RIGHT, True)])
        self.assertEqual(pressed, [1])

    def test_raising_callbacks_are_printed_and_answer_the_neutral_value(self):
        scene = Scene("raising hooks")
        after = []
        hooked, canvas, box = osg.Handle(), osg.Handle(), osg.Handle()

        def hook(widget, event):
            raise RuntimeError("hook")
        osg.xWidget(hooked, osg.T_Button, 10, 10, 100, 30, "x", hook, None, 0.0)
        osg.Widget(box, osg.T_Alpha, 10, 50, 20, 20, "", None, lambda d: [][1], 0.05)
        sub = osg.Handle()
        osg.Widget(sub, osg.T_Form, 150, 10, 50, 50, "", None, None, 0.0)
        osg.Widget(canvas, osg.T_Canvas, 0, 0, 50, 50, "", lambda c: {}["draw"], None, 0.0)
        osg.form_end(sub)
        err = io.StringIO()

        def script():
            yield from scene.click(hooked)
            yield settle(lambda: all(n in err.getvalue() for n in ("RuntimeError: hook", "IndexError", "KeyError")))
            after.append(osg.fl_handle_base(hooked, PUSH))  # the library is still fine
        with contextlib.redirect_stderr(err):
            scene.run(script)
        view = osg.Handle()
        osg.Widget(view, osg.T_HViewer, 0, 0, 10, 10, "", lambda v, uri: 1 / 0, None, 0.0)
        with contextlib.redirect_stderr(err):
            osg.hviewer_file_load(view, "page.html")  # the link callback answers null
        osg.widget_delete(view)
        for name in ("RuntimeError: hook", "IndexError", "KeyError: 'draw'", "ZeroDivisionError"):
            self.assertIn(name, err.getvalue())
        self.assertNotIn("Exception ignored", err.getvalue())  # ours, not left to ctypes
        self.assertEqual(len(after), 1)


class Buffers(unittest.TestCase):
    def test_the_modify_callback_gets_str_for_deleted_text(self):
        buffer = osg.Handle()
        changes = []
        osg.Buffer(buffer, lambda pos, ins, dele, restyled, text, data: changes.append((pos, ins, dele, text, data)))
        gc.collect()
        osg.buffer_insert(buffer, 0, "déjà")
        osg.buffer_remove(buffer, 1, 3)
        self.assertEqual(changes, [(0, 6, 0, None, None), (1, 0, 2, "é", None)])
        self.assertEqual(osg.get_text(buffer), "djà")
        self.assertEqual(osg.buffer_text_range(buffer, 1, 4), "jà")  # byte positions


class Links(unittest.TestCase):
    def test_a_link_callback_answers_the_file_to_read_as_str(self):
        scene = Scene("links", 400, 200)
        view = osg.Handle()
        asked = []
        with tempfile.TemporaryDirectory() as work:
            target = os.path.join(work, "réel ✓.html")
            with open(target, "w", encoding="utf-8") as f:
                f.write("<p>page réelle</p>")
            osg.Widget(view, osg.T_HViewer, 0, 0, 400, 200, "",
                       lambda v, uri: (asked.append((v, uri)), target if uri == "virtuel é.html" else None)[1],
                       None, 0.0)
            gc.collect()
            self.assertEqual(osg.hviewer_file_load(view, "virtuel é.html"), 0)
            self.assertEqual(osg.get_text(view), "<p>page réelle</p>")
            osg.hviewer_file_load(view, "nulle part.html")  # answered with null
        self.assertEqual(asked[0], (view.object, "virtuel é.html"))
        self.assertIn((view.object, "nulle part.html"), asked)
        osg.widget_delete(scene.window)


if __name__ == "__main__":
    unittest.main()

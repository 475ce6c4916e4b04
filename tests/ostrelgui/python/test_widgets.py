"""Buttons, lists, text fields, dialogs and the clipboard through the module, with real X events."""
import contextlib
import gc
import io
import unittest

import ostrelgui as osg
from support import Scene, answer_later, clipboard_reader, settle

TEXTS = ["plain", "déjà vu ✓", "Ünïcødé €", "a\nb", ""]  # non-ASCII, a newline, empty


def widget(code, x, y, w, h, caption="", callback=None):
    handle = osg.Handle()
    osg.Widget(handle, code, x, y, w, h, caption, callback, None, 0.0)
    return handle


class Buttons(unittest.TestCase):
    def test_lambdas_dropped_and_collected_are_still_called_with_widget_and_null(self):
        scene = Scene("buttons")
        seen = []
        buttons = [widget(osg.T_Button, 10 + 110 * i, 10, 100, 30, "B%d" % i,
                          lambda w, d, i=i: seen.append((i, w, d))) for i in range(3)]
        gc.collect()  # nothing of ours refers to the lambdas any more

        def script():
            yield from scene.click(buttons[2])
            yield from scene.click(buttons[0])
            yield settle(lambda: len(seen) == 2)
        scene.run(script)
        self.assertEqual(seen, [(2, buttons[2].object, None), (0, buttons[0].object, None)])

    def test_an_exception_in_a_callback_is_printed_and_the_loop_goes_on(self):
        scene = Scene("raising")
        seen = []
        bad = widget(osg.T_Button, 10, 10, 100, 30, "bad", lambda w, d: 1 / 0)
        good = widget(osg.T_Button, 120, 10, 100, 30, "good", lambda w, d: seen.append(w))
        err = io.StringIO()

        def script():
            yield from scene.click(bad)
            yield from scene.click(good)
            yield settle(lambda: seen)
        with contextlib.redirect_stderr(err):
            scene.run(script)
        self.assertEqual(seen, [good.object])
        self.assertIn("Traceback", err.getvalue())
        self.assertIn("ZeroDivisionError", err.getvalue())

    def test_a_matrix_of_buttons_shares_one_callback(self):
        scene = Scene("matrix")
        keys = osg.handle_array(2, 3)
        pressed = []
        osg.MatWidget(keys, osg.T_Button, 10, 10, 50, 30, 5, 5, lambda w, d: pressed.append(w), None, 0.0)
        self.assertEqual(len({keys[i, j].object for i in range(2) for j in range(3)}), 6)
        self.assertEqual(osg.get_xywh(keys[1, 2]), (10 + 2 * 55, 10 + 35, 50, 30))

        def script():
            yield from scene.click(keys[1, 2])
            yield from scene.click(keys[0, 1])
            yield settle(lambda: len(pressed) == 2)
        scene.run(script)
        self.assertEqual(pressed, [keys[1, 2].object, keys[0, 1].object])


class Texts(unittest.TestCase):
    def test_text_round_trips_as_str(self):
        scene = Scene("round trip")
        field = widget(osg.T_Edit, 10, 10, 200, 25)
        multi = widget(osg.T_Edit_Multi, 10, 40, 200, 60)
        for value in TEXTS:
            with self.subTest(value=value):
                osg.text(multi, value)
                self.assertEqual(osg.get_text(multi), value)
                osg.caption(field, value)
                self.assertEqual(osg.get_caption(field), value)
        osg.text(field, None)  # None is the empty text
        self.assertEqual(osg.get_text(field), "")
        self.assertEqual(getattr(osg, "__get_text__")(multi), "")
        self.assertEqual(osg.widget_type(multi), "T_Edit_Multi")
        osg.widget_delete(scene.window)

    def test_typed_text_comes_back_as_str(self):
        scene = Scene("typing")
        field = widget(osg.T_Edit, 10, 10, 300, 25)
        typed = "héllo wörld €"

        got = []

        def script():
            yield from scene.click(field)
            yield from scene.type(typed)
            yield settle(lambda: osg.get_text(field) == typed)
            got.append(osg.get_text(field))  # while the window lives: its children go with it
        scene.run(script)
        self.assertEqual(got, [typed])

    def test_a_string_to_fill_is_made_and_read_when_left_out(self):
        menu = osg.Handle()
        scene = Scene("fill")
        osg.Widget(menu, osg.T_Menu, 0, 0, 300, 25, "", None, None, 0.0)
        osg.menu_item_add(menu, "Fichier/Énumérer ✓", "ctrl+e", 0, None)
        index = osg.menu_item_index(menu, "Fichier/Énumérer ✓")
        self.assertEqual(osg.menu_item_read(menu, index), "Énumérer ✓")
        self.assertEqual(osg.menu_item_read(menu, 1000), "")
        # The caller's own record still works, as in C.
        out = osg.String()
        self.assertIsNone(osg.menu_item_read(menu, index, out))
        self.assertEqual(str(out), "Énumérer ✓")
        osg.free_string_data(out)
        raw = osg.String()
        osg.gen_style("int é", " int ", raw)
        self.assertEqual(osg.gen_style("int é", " int "), str(raw))
        self.assertEqual(len(str(raw)), len("int é".encode()))  # one letter per byte
        self.assertTrue(str(raw).startswith("MMM"))
        osg.free_string_data(raw)
        osg.widget_delete(scene.window)

    def test_event_text_in_a_hook_both_forms(self):
        scene = Scene("event text")
        seen = []
        keyboard = osg.OSG_EVENT_KEYDOWN

        def hook(w, event):
            if event == keyboard:
                seen.append((osg.event_text(), osg.get_event_text()))
            return osg.fl_handle_base(field, event)
        field = osg.Handle()
        osg.xWidget(field, osg.T_Edit, 10, 10, 200, 25, "", hook, None, 0.0)

        def script():
            yield from scene.click(field)
            yield from scene.type("aé")
            yield settle(lambda: len(seen) == 2)
            seen.append(osg.get_text(field))
        scene.run(script)
        self.assertEqual(seen, [("a", "a"), ("é", "é"), "aé"])

    def test_dialog_answers_come_back_as_str_and_are_freed(self):
        scene = Scene("dialogs")
        answers = []

        def script():
            # Each dialog is answered from outside once it is on screen.
            typist = answer_later("Question", ["key", "ctrl+a"], ["type", "--delay", "20", "réponse ✓"],
                                  ["key", "Return"])
            answers.append(osg.message_input("Question", "Votre nom é :", "défaut"))
            yield typist
            closer = answer_later("Secret", ["key", "Escape"])
            answers.append(osg.message_password("Secret", "Mot :", "x"))
            yield closer
        scene.run(script)
        self.assertEqual(answers, ["réponse ✓", ""])  # Escape cancels: the empty text

    def test_the_clipboard_gets_the_fields_text(self):
        scene = Scene("clipboard")
        field = widget(osg.T_Edit, 10, 10, 200, 25)
        osg.text(field, "copié ✓ 3.14")
        got = []

        def script():
            osg.copy_text_to_clipboard(field)
            reader = clipboard_reader()
            yield reader  # the loop serves the selection meanwhile
            got.append(reader.communicate()[0].decode("utf-8"))
        scene.run(script)
        self.assertEqual(got, ["copié ✓ 3.14"])


class Lists(unittest.TestCase):
    def test_a_clicked_item_is_selected_and_read_as_str(self):
        scene = Scene("list")
        picked = []
        items = osg.Handle()
        osg.Widget(items, osg.T_List, 10, 10, 200, 150, "", lambda w, d: picked.append(osg.list_item_index(items)),
                   None, 0.0)
        for value in ("un", "deux é", "trois ✓"):
            osg.list_item_add(items, value)
        self.assertEqual(osg.list_item_count(items), 3)
        self.assertEqual([osg.list_item_read(items, i) for i in (1, 2, 3, 4)], ["un", "deux é", "trois ✓", ""])
        self.assertIsNone(osg.list_item_read(items, 0))  # a null result record

        def script():
            yield from scene.click(items, dy=8)  # the first line
            yield from scene.key("Down")
            yield settle(lambda: len(picked) == 2)
            picked.append(osg.list_item_selected(items, 2))
        scene.run(script)
        self.assertEqual(picked, [1, 2, 1])


if __name__ == "__main__":
    unittest.main()

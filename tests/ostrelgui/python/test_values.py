"""The module's conversions against the raw ctypes calls: left-out pointers, arrays, argument errors."""
import ctypes
import unittest

import ostrelgui as osg
from support import require_display


class Conversions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_display()

    def setUp(self):
        self.window = osg.Handle()
        osg.Widget(self.window, osg.T_Form, 10, 10, 300, 200, "values", None, None, 0.0)

    def tearDown(self):
        osg.widget_delete(self.window)

    def test_left_out_int_and_double_pointers_are_returned_after_the_result(self):
        field = osg.Handle()
        osg.Widget(field, osg.T_Edit, 12, 34, 56, 78, "", None, None, 0.0)
        x, y, w, h = (ctypes.c_int() for _ in range(4))
        osg.get_xywh(field, ctypes.byref(x), ctypes.byref(y), ctypes.byref(w), ctypes.byref(h))
        self.assertEqual(osg.get_xywh(field), (x.value, y.value, w.value, h.value))
        self.assertEqual(osg.get_xywh(field), (12, 34, 56, 78))
        self.assertEqual(osg.get_size(field), (56, 78))
        self.assertIsNone(osg.get_xywh(field, None, None, None, None))  # null pointers, as in C

        chooser = osg.Handle()
        osg.Widget(chooser, osg.T_Color_Chooser, 0, 0, 200, 100, "", None, None, 0.0)
        osg.color_chooser_set_rgb(chooser, 10, 200, 30)
        self.assertEqual(osg.color_chooser_get_rgb(chooser), (10, 200, 30))
        hue, saturation, value = osg.color_chooser_get_hsv(chooser)
        self.assertAlmostEqual(value, 200 / 255, places=6)

    def test_a_result_comes_first_then_the_pointers(self):
        buffer = osg.Handle()
        osg.Buffer(buffer, None)
        osg.text(buffer, "été, Été")
        self.assertEqual(osg.buffer_search_forward(buffer, 1, "été", 1), (0, 0))
        self.assertEqual(osg.buffer_search_forward(buffer, 1, "été", 0), (1, 7))  # byte offsets
        found = ctypes.c_int(-7)
        self.assertEqual(osg.buffer_search_forward(buffer, 0, b"\xc3\x89t", ctypes.byref(found), 1), 1)
        self.assertEqual(found.value, 7)

    def test_handle_arrays_have_the_headers_layout(self):
        cells = osg.handle_array(3, 4)
        r = cells.record
        self.assertEqual((r.dimensions, r.element_size, r.size), (2, 16, 3 * 4 * 16))
        self.assertEqual([(d.count, d.lower, d.upper) for d in r.dim], [(3, 0, 2), (4, 0, 3)])
        for i, j in ((0, 0), (1, 2), (2, 3)):
            self.assertEqual(ctypes.addressof(cells[i, j]), r.data + (i * 4 + j) * 16)
        with self.assertRaises(IndexError):
            cells[0, 4]
        osg.MatWidget(cells, osg.T_Check, 0, 0, 30, 20, 0, 0, None, None, 0.0)
        self.assertEqual({osg.widget_type(c) for c in cells}, {"T_Check"})
        row = osg.handle_array(5)
        osg.RowWidget(row, osg.T_Button, 0, 0, 20, 20, 2, None, None, 0.0)
        self.assertEqual([osg.get_coord(b)[0] for b in row], [0, 22, 44, 66, 88])
        column = osg.handle_array(3)
        osg.xColWidget(column, osg.T_Edit, 0, 0, 50, 20, 5, lambda w, e: 0, None, 0.0)
        self.assertEqual([osg.get_coord(e)[1] for e in column], [0, 25, 50])
        self.assertEqual({osg.widget_type(e) for e in column}, {"T_Edit"})

    def test_texts_in_every_spelling(self):
        field = osg.Handle()
        osg.Widget(field, osg.T_Edit, 0, 0, 100, 25, "", None, None, 0.0)
        for given, read in (("é", "é"), (b"\xc3\xa9t\xc3\xa9", "été"), (None, ""), (osg.String.of("àb"), "àb"),
                            (ctypes.pointer(osg.String.of("ptr")), "ptr"), (ctypes.byref(osg.String.of("ref")), "ref"),
                            (42, "42")):
            with self.subTest(given=given):
                osg.text(field, given)
                self.assertEqual(osg.get_text(field), read)
        osg.text(field, "x\udcff")  # bytes that are not UTF-8 come back as they went in
        self.assertEqual(osg.get_text(field).encode("utf-8", "surrogateescape"), b"x\xff")

    def test_font_lists_come_back_as_pairs(self):
        fonts = osg.font_list()
        self.assertTrue(fonts)
        numbers, names = osg.osg_array(), osg.osg_array()
        count = osg.raw.font_list(numbers, names)  # the C way, for comparison
        self.assertEqual(count, len(fonts))
        texts = ctypes.cast(names.data, ctypes.POINTER(osg.String))
        ints = ctypes.cast(numbers.data, ctypes.POINTER(ctypes.c_int32))
        self.assertEqual([(ints[i], str(texts[i])) for i in range(count)], fonts)
        for number, name in fonts[:5]:
            self.assertEqual(osg.num_font(name, 0), number)
        monospace = osg.font_list_monospace()
        self.assertTrue(set(monospace) <= set(fonts))
        self.assertTrue(all(osg.is_monospace(n) == -1 for n, _ in monospace))

    def test_strings_filled_for_the_caller_are_freed(self):
        class MallInfo2(ctypes.Structure):
            _fields_ = [(n, ctypes.c_size_t) for n in ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks",
                                                        "fsmblks", "uordblks", "fordblks", "keepcost")]
        mallinfo2 = ctypes.CDLL(None).mallinfo2
        mallinfo2.restype = MallInfo2
        text = "é" * 2000  # 4000 bytes of styles per call
        osg.gen_style(text, " int ")
        before = mallinfo2().uordblks
        for _ in range(500):
            self.assertEqual(len(osg.gen_style(text, " int ")), 4000)
        self.assertLess(mallinfo2().uordblks - before, 500 * 4000 // 10)  # a leak would be 2 MB

    def test_wrong_argument_counts_are_python_errors(self):
        with self.assertRaises(TypeError):
            osg.get_text()
        with self.assertRaises(TypeError):
            osg.get_xywh(self.window, None)
        with self.assertRaises(TypeError):
            osg.fl_move(1)  # a plain ctypes function


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Writes the seed programs of the call fuzzer into fuzz/corpus/calls/.

Each seed is a small program in the byte code that call_program.cpp decodes,
written here by name (exports, type codes, words), so that every family of
the header is reached. Run it again when the tables of the decoder change:
the indexes are read from the sources.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


# ---- The decoder's tables, from the sources --------------------------------------

program_src = read("fuzz/call_program.cpp")
exports_src = read("tests/ostrelgui/all_exports.h")
codes_src = read("tests/ostrelgui/served_codes.h")

OWN = set(re.findall(r'"(\w+)"', re.search(r"own = \{(.*?)\};", program_src, re.S).group(1)))
ENTRIES = []  # (name, [number kinds in call order])
table_src = exports_src[exports_src.index("kAllExports[] = {"):]
for chunk in table_src.split('\n    {"')[1:]:
    name = chunk[: chunk.index('"')]
    ENTRIES.append((name, re.findall(r"\ba\.([iud])\(", chunk)))
TABLE = [e for e in ENTRIES if e[0] not in OWN]
INDEX = {name: i for i, (name, _) in enumerate(TABLE)}
PARAMS = dict(TABLE)

words_block = re.search(r"kWords\[\] = \{(.*?)\n\};", program_src, re.S).group(1)
WORDS = [bytes(w, "utf-8").decode("unicode_escape") for w in re.findall(r'^    \(?"((?:[^"\\]|\\.)*)"', words_block, re.M)]
codes_block = re.search(r"kCodes\[\] = \{(.*?)\};", codes_src, re.S).group(1)
CODES = re.findall(r"T_\w+", codes_block)

ops_block = re.search(r"kOps\[\] = \{(.*?)\};", program_src, re.S).group(1)
OPS = re.findall(r"op_\w+", ops_block)
NSLOTS = int(re.search(r"kSlots = (\d+)", program_src).group(1))


def op(name):
    return bytes([OPS.index("op_" + name)])


# ---- Pieces of programs ------------------------------------------------------------

def slot(i):
    return bytes([i])


def buf(j):
    return bytes([NSLOTS + j])


NO_OBJECT = bytes([NSLOTS + 3])
NULL = bytes([NSLOTS + 5])


def word(w):
    return bytes([2, WORDS.index(w)])


def raw(t):
    t = t.encode() if isinstance(t, str) else t
    assert len(t) < 32
    return bytes([4, len(t)]) + t


NO_TEXT = bytes([0])


def text(t):
    return word(t) if t in WORDS else raw(t)


def num(v):
    """An integer argument of value v (-4 to 251)."""
    return bytes([3, v + 4])


NEUTRAL = bytes([0])


def script(code=b"", answer=0):
    assert len(code) < 96, len(code)
    return bytes([answer, len(code)]) + code


def call(name, handle=NULL, txt=None, nums=None):
    nums = nums or {}
    out = op("export") + bytes([INDEX[name] & 255, INDEX[name] >> 8]) + handle
    out += text(txt) if isinstance(txt, str) else (txt if txt is not None else NO_TEXT)
    for k, kind in enumerate(PARAMS[name]):
        out += nums.get(k, NEUTRAL)
    return out


def create(i, code, x=0, y=0, w=100, h=30, caption=NO_TEXT, ext=False, timer=False, cb=False,
           interval=0, code_script=b"", answer=0):
    how = (1 if ext else 0) | (2 if timer else 0) | (4 if cb else 0)
    out = op("create") + slot(i) + bytes([CODES.index(code), how])
    out += bytes([x // 2, y // 2, w // 2, h // 2])
    out += caption if isinstance(caption, bytes) else text(caption)
    out += bytes([interval])
    return out + script(code_script, answer)


def delete(i):
    return op("delete") + slot(i)


def pump(n=3):
    return op("pump") + bytes([n])


def check():
    return op("pump") + bytes([0])


def at(x, y):
    return bytes([0, 0, 0, x // 5, y // 4])


def event(kind, x, y, button=1, extra=b""):
    kinds = {"move": 0, "click": 1, "press": 2, "release": 3, "wheel": 4, "key": 5, "modkey": 6, "double": 7}
    return op("event") + bytes([kinds[kind]]) + at(x, y) + bytes([button - 1]) + extra


def click(x, y, button=1):
    return event("click", x, y, button) + pump(4)


KEYS = ["Return", "Escape", "Tab", "BackSpace", "Delete", "Left", "Right", "Up", "Down", "Home", "End",
        "Prior", "Next", "space", "a", "b", "x", "c", "v", "1", "F1", "F5", "slash", "Insert", "KP_Enter",
        "s", "period"]


def key(x, y, name, modifier=None):
    if modifier is None:
        return event("key", x, y, 1, bytes([KEYS.index(name), 0])) + pump(3)
    return event("modkey", x, y, 1, bytes([KEYS.index(name), ["ctrl", "shift", "alt"].index(modifier)])) + pump(3)


def pair(which, a, b, *extra):
    return op("pair") + bytes([which]) + a + b + b"".join(extra)


def items(which, handle, *rest):
    return op("items") + bytes([which]) + handle + b"".join(rest)


def timer_script(code, interval=10):
    return op("timer") + bytes([0]) + script(code) + bytes([3, interval])


def program(*parts, watchdog=b"", modify=b""):
    return script(watchdog) + script(modify) + b"".join(parts)


def window(i=0, x=20, y=20, w=400, h=300, **kw):
    return create(i, "T_Form", x, y, w, h, caption="callfuzz", **kw)


def shown(i=0):
    return call("form_end", slot(i)) + call("show", slot(i)) + pump(4) + check()


# ---- The seeds: one per family --------------------------------------------------------

SEEDS = {}

SEEDS["buttons"] = program(
    window(0),
    create(1, "T_Button", 20, 20, 100, 30, "go", cb=True, code_script=delete(2) + call("caption", slot(1), "done")),
    create(2, "T_Check", 20, 60, 100, 30, "check"),
    create(3, "T_Radio_Light", 20, 100, 100, 30, "radio", cb=True, code_script=call("mark_on", slot(2))),
    shown(0),
    click(20 + 40, 20 + 25), click(20 + 40, 20 + 105),
    call("checked", slot(2)), call("mark_off", slot(3)), delete(0))

SEEDS["fields"] = program(
    window(0),
    create(1, "T_Edit", 60, 20, 200, 30, "name", cb=True, code_script=call("__get_text__", slot(1))),
    create(2, "T_Edit_Multi", 60, 60, 200, 80),
    create(3, "T_Combo", 60, 150, 200, 30),
    shown(0),
    call("text", slot(1), "line1\nline2\nline3"), call("caret_position", slot(1), None, {0: num(3)}),
    click(20 + 100, 20 + 30), key(120, 50, "a"), key(120, 50, "BackSpace"), key(120, 50, "Return"),
    call("copy_text_to_clipboard", slot(1)),
    items(0, slot(3), text("File/Open")), items(0, slot(3), text("a|b|c")),
    call("list_item_select", slot(3), None, {0: num(1)}), click(20 + 250, 20 + 160), pump(6),
    key(270, 180, "Escape"), delete(0))

SEEDS["editor"] = program(
    window(0),
    create(1, "T_Text_Editor", 10, 10, 300, 200),
    shown(0),
    pair(1, slot(1), buf(0)),
    call("buffer_insert", buf(0), "line1\nline2\nline3"),
    call("buffer_select", buf(0), None, {1: num(8)}),
    call("editor_copy", slot(1)), call("editor_cut", slot(1)), call("editor_paste", slot(1)), pump(5),
    call("editor_numlines", slot(1), None, {0: num(30)}), call("editor_wrap", slot(1)),
    click(20 + 150, 20 + 50), key(170, 70, "x"), key(170, 70, "Return"), key(170, 70, "v", "ctrl"),
    call("buffer_file_save", buf(0), "o.txt"), call("buffer_file_load", buf(0), "a.txt"),
    delete(0), call("buffer_length", buf(0)),
    modify=call("buffer_line_end", buf(0), None, {0: num(2)}))

SEEDS["styles"] = program(
    window(0),
    create(1, "T_Text_Display", 10, 10, 300, 200),
    shown(0),
    pair(1, slot(1), buf(0)), pair(2, slot(1), buf(1)),
    call("text", buf(0), "\"s\" 'c\n12 &h1F dim"),
    call("gen_style", NULL, " dim as "),
    call("add_style", NULL, "Courier", {0: num(1), 1: num(4), 2: num(14)}),
    call("text", buf(1), "AMMMMNNNSC"), pump(4), delete(0))

SEEDS["lists"] = program(
    window(0),
    create(1, "T_List", 10, 10, 200, 150, cb=True, code_script=call("list_item_index", slot(1)) + delete(2)),
    create(2, "T_List_Check", 220, 10, 150, 150),
    shown(0),
    items(4, slot(1), text("a.txt")), items(0, slot(1), text("@b@S20big")), items(1, slot(1), num(1), text("x")),
    items(4, slot(2), text("a.txt")),
    call("list_tab", slot(1), "\t", {0: num(2)}),
    call("list_sort_descending", slot(1)), call("list_file_save", slot(1), "o.txt"),
    click(20 + 50, 20 + 15), click(20 + 50, 20 + 35), click(20 + 230, 20 + 15),
    items(2, slot(1), num(1)), items(3, slot(1)), delete(0))

SEEDS["menus"] = program(
    window(0),
    create(1, "T_Menu", 0, 0, 400, 25),
    create(2, "T_Menu_Button", 10, 100, 120, 30, "menu"),
    shown(0),
    items(6, slot(1), text("File/Open"), text("ctrl+s"), NEUTRAL, bytes([1])),
    items(6, slot(1), text("File/Save"), NO_TEXT, NEUTRAL, bytes([1])),
    items(6, slot(2), text("A\\/B"), text("alt+enter"), num(2), bytes([1])),
    call("menu_item_index", slot(1), "File/Open"), call("menu_item_read", slot(1), None, {0: num(1)}),
    click(20 + 15, 20 + 10), pump(6), key(40, 40, "Down"), key(40, 40, "Return"),
    click(20 + 50, 20 + 115), pump(6), key(70, 140, "Escape"),
    key(100, 100, "s", "ctrl"), items(8, slot(1), num(1)), items(9, slot(2)), delete(0))

SEEDS["tree"] = program(
    window(0),
    create(1, "T_TreeView", 10, 10, 300, 250, cb=True, code_script=call("tree_reason", slot(1)) + delete(2)),
    create(2, "T_Button", 0, 0, 60, 20, "in tree"),
    shown(0),
    pair(4, slot(1), NULL, text("A/x"), NO_TEXT), pair(4, slot(1), NULL, text("A/x/y"), NO_TEXT),
    pair(4, slot(1), slot(2), text("B"), text("i.xpm")),
    call("tree_item_select", slot(1), None, {0: num(1)}),
    click(20 + 40, 20 + 20), click(20 + 40, 20 + 40), call("tree_close", slot(1), "A"),
    call("tree_item_delete", slot(1), None, {0: num(1)}), call("tree_clear", slot(1)), delete(0))

SEEDS["values"] = program(
    window(0),
    create(1, "T_Track_Val", 10, 10, 300, 30, cb=True, code_script=call("get_position", slot(1))),
    create(2, "T_Spin_Float", 10, 60, 100, 30),
    create(3, "T_Scroll_Bar_V", 350, 10, 20, 200),
    create(4, "T_Progress_Bar", 10, 110, 200, 20),
    shown(0),
    call("position_range", slot(1), None, {0: bytes([3, 64]), 1: bytes([3, 200])}),
    call("position", slot(2), None, {0: bytes([3, 100])}),
    event("press", 20 + 60, 20 + 25), event("move", 20 + 200, 20 + 25), event("release", 20 + 200, 20 + 25),
    pump(4), event("wheel", 20 + 360, 20 + 50, 1, bytes([1])), pump(4), click(20 + 100, 20 + 65), delete(0))

SEEDS["tabs"] = program(
    window(0),
    create(1, "T_Container_Tab", 10, 10, 380, 280),
    create(2, "T_Tabs", 10, 35, 380, 255, "one"),
    create(3, "T_Button", 30, 60, 100, 30, "b"),
    call("tabs_end", slot(2)),
    create(4, "T_Tabs", 10, 35, 380, 255, "@->two"),
    create(5, "T_Container_Scroll", 20, 50, 200, 150),
    call("container_end", slot(5)), call("tabs_end", slot(4)), call("container_end", slot(1)),
    shown(0),
    pair(0, slot(1), slot(4)), pump(3), click(20 + 30, 20 + 20), click(20 + 90, 20 + 20),
    call("caption", slot(4), "@@x&&y"), pump(3), delete(2), pump(3), delete(0))

SEEDS["canvas"] = program(
    window(0),
    create(1, "T_Canvas", 10, 10, 300, 200, cb=True, code_script=(
        call("__fl_grafmode__", NULL, None, {0: num(200), 1: num(150)}) +
        call("fl_draw", NULL, None, {0: num(100), 1: num(100)}) +
        call("fl_text_print", NULL, "abc", {0: num(10), 1: num(10)}) +
        call("fl_pie", NULL, None, {0: num(50), 1: num(50), 2: num(20)}))),
    shown(0), call("widget_redraw", slot(1)), pump(4), call("widget_draw", slot(1)),
    call("widget_save_img", slot(0), "o.bmp"), call("widget_save_img", slot(1), "o.png"), delete(0))

SEEDS["help"] = program(
    window(0),
    create(1, "T_HViewer", 10, 10, 380, 280, cb=True, code_script=call("__get_text__", slot(1))),
    shown(0),
    call("hviewer_file_load", slot(1), "p.html"), pump(4), click(20 + 30, 20 + 35), pump(4),
    call("text", slot(1), WORDS[[w.startswith("<html>") for w in WORDS].index(True)]), pump(4),
    click(20 + 50, 20 + 20), pump(4), delete(0))

SEEDS["chart_chooser"] = program(
    window(0),
    create(1, "T_Chart", 10, 10, 200, 150),
    create(2, "T_Color_Chooser", 220, 10, 170, 150),
    shown(0),
    call("chart_add", slot(1), "a", {0: bytes([3, 100]), 1: num(88)}),
    call("chart_add", slot(1), "b", {0: bytes([3, 150]), 1: num(63)}),
    call("chart_set_type", slot(1), None, {0: num(5)}),
    call("color_chooser_set_rgb", slot(2), None, {0: num(200), 1: num(10), 2: num(30)}),
    click(20 + 260, 20 + 60), call("color_chooser_get_hsv", slot(2)), pump(3), delete(0))

SEEDS["dialogs"] = program(
    window(0),
    create(1, "T_Button", 20, 20, 100, 30, "ask", cb=True, code_script=call("message_choice", NULL, "q?")),
    shown(0),
    click(20 + 50, 20 + 35),
    call("message", NULL, "hello"), call("message_input", NULL, "name"),
    call("file_dialog", NULL, "*.txt"), call("color_chooser_dialog", NULL, "colour"), delete(0),
    watchdog=key(200, 200, "Return"))

SEEDS["loop"] = program(
    window(0, timer=True, interval=20, code_script=call("message", NULL, "in loop") + delete(0)),
    create(1, "T_Button", 20, 20, 100, 30, "quit", cb=True, code_script=call("hide", slot(0))),
    call("form_end", slot(0)),
    call("start", slot(0)),
    window(2, cb=True, code_script=delete(2)),
    call("form_end", slot(2)),
    timer_script(call("start", slot(2))),
    call("start", slot(2)), delete(2))

SEEDS["hooks"] = program(
    window(0),
    create(1, "T_Edit", 20, 20, 200, 30, ext=True, cb=True, code_script=call("fl_handle_base", slot(1))),
    create(2, "T_Button", 20, 60, 100, 30, "x", ext=True, cb=True, answer=1, code_script=delete(2)),
    shown(0),
    click(20 + 50, 20 + 35), key(70, 55, "a"), click(20 + 50, 20 + 75), delete(0))

SEEDS["arrays"] = program(
    window(0),
    op("array") + slot(1) + bytes([3, 2, CODES.index("T_Button"), 10, 10, 40, 20, 2, 2, 4, 20]) + script(delete(0)),
    op("array") + slot(5) + bytes([4, 0, CODES.index("T_Check"), 10, 100, 40, 20, 2, 2, 6, 10]) + script(),
    op("array") + slot(9) + bytes([3, 1, CODES.index("T_Edit"), 150, 10, 40, 20, 2, 2, 5, 0]) + script(),
    shown(0), click(20 + 30, 20 + 30), pump(6), delete(0))

SEEDS["images_fonts"] = program(
    window(0),
    create(1, "T_Alpha", 10, 10, 100, 100, "pic"),
    shown(0),
    call("widget_set_img", slot(1), "i.xpm", {1: num(40), 2: num(40)}),
    call("get_img_size", NULL, "i.xpm"), call("font_list", NULL), call("num_font", NULL, "Courier"),
    call("is_monospace", NULL, None, {0: num(4)}), call("set_scheme", NULL, "gtk+"), pump(3),
    call("widget_save_img", slot(0), "o.png"), delete(0))

SEEDS["windowless"] = program(
    create(1, "T_Container", 10, 10, 100, 100),
    create(2, "T_Button", 10, 10, 50, 20, "b"),
    call("container_end", slot(1)),
    create(3, "T_Edit", 0, 0, 50, 20),
    call("show", slot(1)), call("widget_draw", slot(2)), delete(1), delete(3))

# Deletion and dialogs from callbacks and timers, while loops run.
SEEDS["delete_then_dialog"] = program(
    window(0),
    create(1, "T_Button", 20, 20, 100, 30, "del", cb=True, code_script=delete(0) + call("message", NULL, "gone")),
    shown(0), click(20 + 50, 20 + 35), pump(4))

SEEDS["delete_then_start"] = program(
    window(0),
    create(1, "T_Button", 20, 20, 100, 30, "del", cb=True,
           code_script=delete(0) + window(2, x=100, y=100) + call("form_end", slot(2)) + call("start", slot(2))),
    shown(0), click(20 + 50, 20 + 35), pump(4))

SEEDS["hide_all_in_file_dialog"] = program(
    window(0, timer=True, interval=40, code_script=call("hide", slot(0)) + call("hide", slot(2))),
    call("form_end", slot(0)),
    window(2, x=300, y=300, w=100, h=100),
    call("form_end", slot(2)), call("show", slot(0)), call("show", slot(2)), pump(3),
    call("file_dialog", NULL, "*.txt"), pump(3))

SEEDS["delete_in_loop_timer"] = program(
    window(0, timer=True, interval=30, code_script=delete(0) + call("message", NULL, "x")),
    create(1, "T_Container_Tab", 10, 10, 300, 200),
    create(2, "T_Tabs", 10, 35, 300, 175, "page"),
    call("tabs_end", slot(2)), call("container_end", slot(1)),
    call("form_end", slot(0)), call("start", slot(0)))

# Items of a menu changed while its pop-up is open (from a timer).
SEEDS["menu_changed_while_open"] = program(
    window(0),
    create(1, "T_Menu", 0, 0, 400, 25),
    items(6, slot(1), text("File/Open"), NO_TEXT, NEUTRAL, bytes([1])),
    items(6, slot(1), text("File/Save"), NO_TEXT, NEUTRAL, bytes([1])),
    items(6, slot(1), text("A/x/y"), NO_TEXT, NEUTRAL, bytes([1])),
    shown(0),
    event("click", 20 + 15, 20 + 10),
    timer_script(items(9, slot(1)) + items(6, slot(1), text("A/x"), NO_TEXT, NEUTRAL, bytes([0])) +
                 key(40, 40, "Down") + key(40, 40, "Right") + key(40, 40, "Down") + key(40, 40, "Left"),
                 interval=4),
    pump(4), key(40, 40, "Return"))

# A dialog from a timer while a pop-up menu is open, and another pop-up menu
# opened inside that dialog.
SEEDS["dialog_inside_open_menu"] = program(
    window(0),
    create(1, "T_Menu", 0, 0, 400, 25),
    create(2, "T_Menu_Button", 10, 100, 120, 30, "menu"),
    items(6, slot(1), text("File/Open"), NO_TEXT, NEUTRAL, bytes([1])),
    items(6, slot(1), text("File/Save"), NO_TEXT, NEUTRAL, bytes([1])),
    items(6, slot(2), text("A/x"), NO_TEXT, NEUTRAL, bytes([1])),
    shown(0),
    event("click", 20 + 15, 20 + 10),
    timer_script(call("message", NULL, "x") + key(40, 40, "Down") + key(40, 40, "Down"), interval=4),
    pump(4), key(40, 40, "Escape"),
    watchdog=click(20 + 50, 20 + 115))

# A menu button's own handling asked for a press (fl_handle_base) while the
# menu bar's pop-up is open, and menus changed then.
SEEDS["menu_inside_open_menu"] = program(
    window(0),
    create(1, "T_Menu", 0, 0, 400, 25),
    create(2, "T_Menu_Button", 10, 100, 120, 30, "menu", ext=True),
    create(3, "T_Combo", 150, 100, 120, 30),
    items(6, slot(1), text("File/Open"), NO_TEXT, NEUTRAL, bytes([1])),
    items(6, slot(2), text("A/x"), NO_TEXT, NEUTRAL, bytes([1])),
    items(0, slot(3), text("a|b|c")),
    shown(0),
    event("click", 20 + 15, 20 + 10),
    pump(4), key(40, 40, "Escape"),
    watchdog=call("fl_handle_base", slot(2), None, {0: num(1)}) + items(0, slot(3), text("File/Save")) +
    items(9, slot(2)))


def main():
    out_dir = os.path.join(HERE, "corpus", "calls")
    os.makedirs(out_dir, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
    print(f"{len(SEEDS)} seeds in {out_dir}", file=sys.stderr)


if __name__ == "__main__":
    main()

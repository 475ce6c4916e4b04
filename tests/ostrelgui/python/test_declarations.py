"""The module declares what the header declares, as the C compiler reads the header.

The compiler is the reference: its -aux-info list gives every export with its
parameter types, a compiled program prints every constant's value, and static
assertions check the records and callback shapes that the module declares.
"""
import ctypes
import os
import re
import subprocess
import tempfile
import unittest

import ostrelgui as osg

HEADER = os.environ["OSTRELGUI_HEADER"]
CC = os.environ.get("CC", "cc")

# C spellings and the ctypes type each one must become.
SCALARS = {"void": None, "int": ctypes.c_int, "unsigned int": ctypes.c_uint, "unsigned char": ctypes.c_ubyte,
           "double": ctypes.c_double, "void *": ctypes.c_void_p}
RECORDS = ("osg_handle", "osg_string", "osg_dim", "osg_array")
SHAPES = ("osg_callback", "osg_timer_callback", "osg_event_hook", "osg_draw_routine", "osg_link_callback",
          "osg_modify_callback")


def expected_ctype(spelling):
    spelling = spelling.strip()
    if spelling in SCALARS:
        return SCALARS[spelling]
    if spelling in SHAPES:
        return osg.SHAPES[spelling]
    base = spelling.replace("const ", "").replace(" ", "")
    if base in RECORDS:
        return getattr(osg, base)
    if base.endswith("*") and base[:-1] in RECORDS:
        return ctypes.POINTER(getattr(osg, base[:-1]))
    if base in ("int*", "double*"):
        return ctypes.POINTER({"int*": ctypes.c_int, "double*": ctypes.c_double}[base])
    raise AssertionError("unexpected C type " + spelling)


def c_spelling(ctype):
    """The C type that a ctypes type stands for, to let the compiler compare it with the header's."""
    names = {None: "void", ctypes.c_int: "int", ctypes.c_uint: "unsigned int", ctypes.c_ubyte: "unsigned char",
             ctypes.c_double: "double", ctypes.c_void_p: "void *", ctypes.c_char_p: "const char *",
             ctypes.c_int32: "int32_t", ctypes.c_ssize_t: "intptr_t"}
    return names[ctype]


def compile_and_run(source):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "check.c")
        with open(path, "w") as f:
            f.write(source)
        subprocess.run([CC, "-std=c99", "-Wall", "-Werror", "-I", os.path.dirname(HEADER), "-o",
                        os.path.join(work, "check"), path], check=True)
        return subprocess.run([os.path.join(work, "check")], check=True, capture_output=True, text=True).stdout


def compiler_exports():
    """name -> (result, [parameter types]) for every function the header declares."""
    with tempfile.TemporaryDirectory() as work:
        info = os.path.join(work, "aux.txt")
        subprocess.run([CC, "-x", "c", "-c", HEADER, "-o", os.devnull, "-aux-info", info], check=True)
        with open(info) as f:
            lines = [line for line in f if os.path.basename(HEADER) + ":" in line]
    found = {}
    for line in lines:
        m = re.search(r"\*/ extern (.+?)\s*\b(\w+) \((.*)\);$", line.strip())
        if not m:
            continue  # static inline helpers are not exports
        params = [] if m.group(3) == "void" else [p.strip() for p in m.group(3).split(",")]
        found[m.group(2)] = (m.group(1), params)
    return found


class Exports(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.exports = compiler_exports()

    def test_every_export_of_the_library_is_in_the_module(self):
        out = subprocess.run(["nm", "-D", "--defined-only", osg.lib._name], capture_output=True, text=True,
                             check=True).stdout
        symbols = {f[2] for f in (line.split() for line in out.splitlines()) if len(f) == 3 and f[1] in "TW"}
        self.assertEqual(symbols, set(self.exports))
        for name in sorted(symbols):
            with self.subTest(name):
                self.assertTrue(callable(getattr(osg, name)))
                self.assertTrue(callable(getattr(osg.raw, name)))
                if name.startswith("__"):
                    self.assertIs(getattr(osg, name.strip("_")), getattr(osg, name))

    def test_argument_and_result_types_are_the_headers(self):
        for name, (result, params) in sorted(self.exports.items()):
            with self.subTest(name):
                fn = getattr(osg.raw, name)
                self.assertEqual(len(fn.argtypes), len(params))
                self.assertEqual(list(fn.argtypes), [expected_ctype(p) for p in params])
                self.assertEqual(fn.restype, expected_ctype(result))

    def test_callback_shapes_are_the_headers(self):
        checks = []
        for name in SHAPES:
            shape = osg.SHAPES[name]
            restype = shape._restype_
            # The link callback answers an address (our buffer), which C reads as const char *.
            result = "const char *" if name == "osg_link_callback" else c_spelling(restype)
            self.assertEqual(restype is ctypes.c_void_p, name == "osg_link_callback")
            params = ", ".join(c_spelling(a) for a in shape._argtypes_) or "void"
            checks.append("_Static_assert(__builtin_types_compatible_p(%s, %s (*)(%s)), \"%s\");"
                          % (name, result, params, name))
        compile_and_run("#include \"ostrelgui.h\"\n%s\nint main(void) { return 0; }\n" % "\n".join(checks))

    def test_records_have_the_headers_layout(self):
        checks = []
        for name in RECORDS:
            record = getattr(osg, name)
            checks.append("_Static_assert(sizeof(%s) == %d, \"%s\");" % (name, ctypes.sizeof(record), name))
            for field, ftype in record._fields_:
                offset = getattr(record, field).offset
                checks.append("_Static_assert(offsetof(%s, %s) == %d, \"%s.%s\");" % (name, field, offset, name,
                                                                                     field))
                checks.append("_Static_assert(sizeof(((%s *)0)->%s) == %d, \"%s.%s size\");"
                              % (name, field, ctypes.sizeof(ftype), name, field))
        compile_and_run("#include <stddef.h>\n#include \"ostrelgui.h\"\n%s\nint main(void) { return 0; }\n"
                        % "\n".join(checks))


class Constants(unittest.TestCase):
    def test_every_constant_has_the_compilers_value(self):
        with open(HEADER) as f:
            text = re.sub(r"/\*.*?\*/|//[^\n]*", " ", f.read(), flags=re.S)
        names = set(re.findall(r"\b((?:T|OSG)_\w+)\s*=(?!=)", text))
        for m in re.finditer(r"^\s*#\s*define\s+(OSG_\w+)[ \t]+(\S.*)$", text, flags=re.M):
            if m.group(1) != "OSG_API" and not m.group(2).startswith('"'):
                names.add(m.group(1))
        self.assertIn("T_Button", names)
        self.assertIn("OSG_STRING_TEMPORARY", names)
        lines = "".join('  printf("%%s %%lld\\n", "%s", (long long)(%s));\n' % (n, n) for n in sorted(names))
        out = compile_and_run("#include <stdio.h>\n#include \"ostrelgui.h\"\nint main(void) {\n%s  return 0;\n}\n"
                              % lines)
        values = dict((n, int(v)) for n, v in (line.split() for line in out.splitlines()))
        self.assertEqual(len(values), len(names))
        for name, value in sorted(values.items()):
            with self.subTest(name):
                self.assertEqual(getattr(osg, name), value)


if __name__ == "__main__":
    unittest.main()

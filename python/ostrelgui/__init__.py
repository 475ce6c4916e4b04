"""The ostrelgui widget library from Python, through ctypes.

Every export of ostrelgui.h is a function of this module with the same name;
those named __like_this__ are also reachable without the underscores
(ostrelgui.get_text is __get_text__). The constants (T_ type codes, OSG_
names) are module attributes. The raw ctypes functions, typed from the header,
are in ostrelgui.raw.

Conversions done by the functions of the module:
  - text arguments (const osg_string *) take a str (UTF-8), bytes, None
    (empty) or an osg_string record;
  - text results come back as str: result records (__name__ functions) are
    copied out, a caller's string to fill (event_text, menu_item_read,
    gen_style) is made and freed when the call leaves that argument out, and
    new temporary strings (message_input ...) are freed after reading;
  - int * and double * arguments may all be left out: the call then returns
    their values after its own result (get_xywh(h) -> (x, y, w, h));
  - callbacks take any Python callable; it stays referenced for the rest of
    the run, and the same callable always gives the same C pointer (so
    timer_remove finds a timer armed with it). An exception raised in a
    callback is printed with its traceback and the callback returns 0 or null.

The library is the file named by the environment variable OSTRELGUI_LIBRARY,
else the one recorded by the build or the install, else libostrelgui.so.1
through the dynamic loader.
"""
import ctypes
import os
import sys
import traceback

from . import _header

try:
    from . import _paths
except ImportError:  # a copy of the sources without a recorded library
    _paths = None

SONAME = "libostrelgui.so.1"


def _load():
    chosen = os.environ.get("OSTRELGUI_LIBRARY")
    if not chosen:
        recorded = getattr(_paths, "LIBRARY", None)
        chosen = recorded if recorded and os.path.exists(recorded) else SONAME
    return ctypes.CDLL(chosen)


lib = _load()
_libc = ctypes.CDLL(None)  # the process's C heap, which the library shares
_free = _libc.free
_free.argtypes = [ctypes.c_void_p]
_free.restype = None

globals().update(_header.CONSTANTS)
_LENGTH_MASK = sys.maxsize  # the length word without OSG_STRING_TEMPORARY

# ---- Records --------------------------------------------------------------

_SCALARS = {
    "void": None, "int": ctypes.c_int, "unsigned int": ctypes.c_uint, "unsigned char": ctypes.c_ubyte,
    "double": ctypes.c_double, "int32_t": ctypes.c_int32, "intptr_t": ctypes.c_ssize_t,
    "void *": ctypes.c_void_p, "char *": ctypes.c_void_p, "const char *": ctypes.c_char_p,
}


class _HandleMethods:
    def __repr__(self):
        return "osg_handle(object=%s, type=%d, extra=%d)" % (
            hex(self.object) if self.object else "NULL", self.type, self.extra)


class _StringMethods:
    @classmethod
    def of(cls, text):
        """A record viewing the UTF-8 bytes of text (kept alive with the record)."""
        raw = _encode(text)
        buf = ctypes.create_string_buffer(raw, len(raw) + 1)
        s = cls(ctypes.addressof(buf), len(raw), len(raw) + 1)
        s._keep = buf
        return s

    def __str__(self):
        return _read_record(self)


_METHODS = {"osg_handle": _HandleMethods, "osg_string": _StringMethods}
_RECORDS = {}
for _name, _fields in _header.RECORDS:
    _members = []
    for _field, _spelling, _count in _fields:
        _t = _RECORDS.get(_spelling) or _SCALARS[_spelling]
        _members.append((_field, _t * _count if _count else _t))
    _bases = (ctypes.Structure, _METHODS[_name]) if _name in _METHODS else (ctypes.Structure,)
    _RECORDS[_name] = type(_name, _bases, {"_fields_": _members})
    globals()[_name] = _RECORDS[_name]

Handle, String = osg_handle, osg_string  # noqa: F821 (made from the header above)


def _encode(text):
    if text is None:
        return b""
    if isinstance(text, (bytes, bytearray)):
        return bytes(text)
    return str(text).encode("utf-8", "surrogateescape")


def _decode(data, length):
    return ctypes.string_at(data, length).decode("utf-8", "surrogateescape") if data else ""


def _read_record(s):
    return _decode(s.data, s.length & _LENGTH_MASK)


def read_string(record):
    """The text of an osg_string record or of a pointer to one (None for a null pointer)."""
    if isinstance(record, ctypes._Pointer):
        return _read_record(record.contents) if record else None
    return _read_record(record)


def free_string_data(record):
    """Gives a caller's string filled by the library (text form 2) back to the C heap; it becomes empty."""
    _free(record.data)
    record.data, record.length, record.capacity = None, 0, 0


class Array:
    """An array record with its own zeroed storage: count elements, or rows x cols.

    Pass the object itself where an osg_array * is expected; a[i] or a[i, j]
    is the element (a handle of a handle array can be used like any handle)."""

    def __init__(self, element, rows, cols=None):
        self.cols = cols
        self.items = (element * (rows * (cols or 1)))()
        r = self.record = osg_array()  # noqa: F821
        r.data = r.storage = ctypes.addressof(self.items)
        r.size, r.element_size = ctypes.sizeof(self.items), ctypes.sizeof(element)
        r.dimensions = 1 if cols is None else 2
        for d, count in enumerate((rows,) if cols is None else (rows, cols)):
            r.dim[d].count, r.dim[d].lower, r.dim[d].upper = count, 0, count - 1
        self._as_parameter_ = ctypes.byref(r)

    def __getitem__(self, index):
        if isinstance(index, tuple):
            i, j = index
            if not (0 <= j < self.cols and 0 <= i < len(self.items) // self.cols):
                raise IndexError(index)
            index = i * self.cols + j
        return self.items[index]

    def __setitem__(self, index, value):
        self.items[index] = value

    def __len__(self):
        return len(self.items)

    def __iter__(self):
        return iter(self.items)


def handle_array(rows, cols=None):
    """Empty handles for RowWidget and ColWidget (count) or MatWidget (rows x cols)."""
    return Array(osg_handle, rows, cols)  # noqa: F821


def int_array(values):
    """A one-dimensional int array record holding values at indexes 0, 1, ..."""
    values = list(values)
    a = Array(ctypes.c_int32, len(values))
    for i, v in enumerate(values):
        a[i] = v
    return a


# ---- Callbacks --------------------------------------------------------------

def _shape_type(result, params):
    # A const char * result (link callback) is our buffer's address: ctypes keeps no char * alive.
    restype = ctypes.c_void_p if result == "const char *" else _SCALARS[result]
    return ctypes.CFUNCTYPE(restype, *(_SCALARS[p] for p in params))


SHAPES = {name: _shape_type(result, params) for name, result, params in _header.SHAPES}
globals().update(SHAPES)
_SHAPE_RESULTS = {name: result for name, result, _ in _header.SHAPES}
_thunks = {}  # (shape, callable) -> C function pointer; never released


def _guard(fn, result):
    """fn behind a C function pointer: C strings come as str, exceptions stop here."""
    kept = []  # the last text answered by a link callback, alive until the next call

    def call(*args):
        try:
            args = [a.decode("utf-8", "surrogateescape") if isinstance(a, bytes) else a for a in args]
            answer = fn(*args)
            if result == "void":
                return None
            if result == "const char *":
                if answer is None:
                    return None
                kept[:] = [ctypes.create_string_buffer(_encode(answer))]
                return ctypes.addressof(kept[0])
            value = int(answer or 0)
            return value if -2**31 <= value < 2**31 else 1  # an int for C; any other truth is "used"
        except BaseException:  # nothing may unwind through the library's C frames
            traceback.print_exc()
            return None if result in ("void", "const char *") else 0
    return call


def callback(shape, fn, as_shape=None):
    """The C function pointer of a Python callable for a callback shape ("osg_callback" ...).

    None gives a null pointer; a ctypes function pointer passes as it is. With
    as_shape, the pointer is cast to that other shape (a draw routine given as
    the callback of Widget)."""
    target = SHAPES[as_shape or shape]
    if fn is None:
        return target()
    if isinstance(fn, ctypes._CFuncPtr):
        return fn if isinstance(fn, target) else ctypes.cast(fn, target)
    try:
        key = (shape, fn)
        hash(key)
    except TypeError:  # unhashable callables are told apart by identity; they stay referenced
        key = (shape, id(fn), fn)
    thunk = _thunks.get(key)
    if thunk is None:
        thunk = _thunks[key] = SHAPES[shape](_guard(fn, _SHAPE_RESULTS[shape]))
    return thunk if target is SHAPES[shape] else ctypes.cast(thunk, target)


# The callback of Widget and the array creators is a draw routine for a canvas and a link callback
# for a help viewer.
_CALLBACK_OF_CODE = {T_Canvas: "osg_draw_routine", T_HViewer: "osg_link_callback"}  # noqa: F821

# ---- Exports ----------------------------------------------------------------

_POINTER_TO = {"int *": ctypes.c_int, "double *": ctypes.c_double}


def _ctype(spelling):
    if spelling in _SCALARS:
        return _SCALARS[spelling]
    if spelling in SHAPES:
        return SHAPES[spelling]
    base = spelling.replace("const ", "")
    if base in _RECORDS:
        return _RECORDS[base]
    if base.endswith(" *") and base[:-2] in _RECORDS:
        return ctypes.POINTER(_RECORDS[base[:-2]])
    if spelling in _POINTER_TO:
        return ctypes.POINTER(_POINTER_TO[spelling])
    raise TypeError("ostrelgui: no ctypes type for the C type " + repr(spelling))


_BYREF = type(ctypes.byref(ctypes.c_int()))


def _text_in(value):
    if value is None or isinstance(value, (osg_string, ctypes._Pointer, _BYREF)):  # noqa: F821
        return value
    return osg_string.of(value)  # noqa: F821


def _int_array_in(value):
    if value is None or isinstance(value, (Array, osg_array, ctypes._Pointer, _BYREF)):  # noqa: F821
        return value
    return int_array(value)


def _new_text_out(ptr):
    """A new temporary string: its text, then the record and its data are freed."""
    if not ptr:
        return None
    s = ptr.contents
    text = _read_record(s)
    if s.length & OSG_STRING_TEMPORARY:  # noqa: F821 (ours to free only when marked)
        _free(s.data)
        _free(ctypes.cast(ptr, ctypes.c_void_p))
    return text


def _filled_text(s):
    text = _read_record(s)
    free_string_data(s)
    return text


_RESULT_OF = {"const osg_string *": read_string, "osg_string *": _new_text_out}
_ARGUMENT_OF = {"const osg_string *": _text_in, "const osg_array *": _int_array_in}
# Arguments that a call may leave out: how each is made, then read after the call.
_OMITTABLE = {
    "int *": (ctypes.c_int, lambda v: v.value),
    "double *": (ctypes.c_double, lambda v: v.value),
    "osg_string *": (osg_string, _filled_text),  # noqa: F821
}


def _wrap(name, fn, result, params, names, doc):
    convert = [_ARGUMENT_OF.get(p) for p in params]
    shapes = [p if p in SHAPES else None for p in params]
    code_at = names.index("type") if "type" in names else None
    outs = [i for i, p in enumerate(params) if p in _OMITTABLE]
    finish = _RESULT_OF.get(result)
    if not any(convert) and not any(shapes) and not outs and finish is None:
        return fn  # plain numbers only: the ctypes function itself

    def arguments(args):
        args = list(args)
        for i, c in enumerate(convert):
            if c is not None:
                args[i] = c(args[i])
            elif shapes[i] is not None:
                own = shapes[i]
                if own == "osg_callback" and code_at is not None:
                    own = _CALLBACK_OF_CODE.get(args[code_at], own)
                args[i] = callback(own, args[i], shapes[i])
        return args

    def call(*args):
        if len(args) == len(params):
            r = fn(*arguments(args))
            return finish(r) if finish else r
        if outs and len(args) == len(params) - len(outs):
            given, made, full = iter(args), [], []
            for i in range(len(params)):
                if i in outs:
                    made.append(_OMITTABLE[params[i]][0]())
                    full.append(made[-1])
                else:
                    full.append(next(given))
            full = arguments(full)
            for i, m in zip(outs, made):
                full[i] = ctypes.byref(m)
            r = fn(*full)
            values = [_OMITTABLE[params[i]][1](m) for i, m in zip(outs, made)]
            if result != "void":
                values.insert(0, finish(r) if finish else r)
            return values[0] if len(values) == 1 else tuple(values)
        raise TypeError("%s() takes %d arguments%s (%d given)" % (
            name, len(params), " or %d" % (len(params) - len(outs)) if outs else "", len(args)))

    call.__name__ = call.__qualname__ = name
    call.__doc__ = doc
    return call


class _Raw:
    """The library's functions as ctypes declares them from the header, by their exact names."""


raw = _Raw()
EXPORTS = {}  # exact export name -> C declaration (result, parameter types, parameter names)
_docs = {}  # exact export name -> its declaration and the header's comment
_exact_names = {e[0] for e in _header.EXPORTS}
for _name, _result, _params, _names, _doc in _header.EXPORTS:
    _fn = lib[_name]
    _fn.argtypes = [_ctype(p) for p in _params]
    _fn.restype = _ctype(_result)
    setattr(raw, _name, _fn)
    EXPORTS[_name] = (_result, tuple(_params), tuple(_names))
    _declaration = "%s %s(%s)" % (_result, _name, ", ".join(
        "%s%s%s" % (t, "" if t.endswith("*") else " ", n) for t, n in zip(_params, _names)) or "void")
    _docs[_name] = _declaration + "\n\n" + _doc
    _wrapped = _wrap(_name, _fn, _result, _params, _names, _docs[_name])
    globals()[_name] = _wrapped
    _plain = _name.strip("_")
    if _plain != _name:
        if _plain in _exact_names:
            raise ImportError("ostrelgui: %s and %s clash" % (_name, _plain))
        globals()[_plain] = _wrapped


def _font_lister(name):
    """font_list and font_list_monospace called without arguments: [(number, name), ...], the
    library's storage and texts freed."""
    fn, full = getattr(raw, name), globals()[name]

    def call(*args):
        if args:
            return full(*args)
        numbers, names = osg_array(), osg_array()  # noqa: F821 (zeroed: nothing to release)
        count = fn(numbers, names)
        texts = ctypes.cast(names.data, ctypes.POINTER(osg_string))  # noqa: F821
        try:
            ints = ctypes.cast(numbers.data, ctypes.POINTER(ctypes.c_int32))
            return [(ints[i], _read_record(texts[i])) for i in range(count)]
        finally:
            for i in range(names.dim[0].count if names.data else 0):
                _free(texts[i].data)
            _free(numbers.storage)
            _free(names.storage)
    call.__name__ = call.__qualname__ = name
    call.__doc__ = "%s\n\nWithout arguments: the list of (number, name) pairs." % _docs[name]
    return call


for _name in ("font_list", "font_list_monospace"):
    globals()[_name] = _font_lister(_name)
del _name, _result, _params, _names, _doc, _fn, _declaration, _wrapped, _plain, _exact_names
del _fields, _members, _field, _spelling, _count, _t, _bases

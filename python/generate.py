#!/usr/bin/env python3
"""Writes the declarations of the ostrelgui Python module from the public header.

Usage: generate.py HEADER OUTPUT

The output is plain data (constants, records, callback shapes, exports with
their C types, parameter names and one-line comments); the package turns it
into ctypes declarations when it is imported. Anything in the header that this
script cannot read is an error, so the module never silently drifts from it.
"""
import os
import pprint
import re
import sys

COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
EXPORT = re.compile(r"\bOSG_API\s+([^;{}()]+?)\s*\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*;(\s*@(\d+)@)?")
TOKEN = re.compile(r"@\d+@")
ENUM = re.compile(r"\benum\s*(?:[A-Za-z_]\w*\s*)?\{([^{}]*)\}\s*(?:[A-Za-z_]\w*\s*)?;")
RECORD = re.compile(r"\btypedef\s+struct\s+\w*\s*\{([^{}]*)\}\s*([A-Za-z_]\w*)\s*;")
SHAPE = re.compile(r"\btypedef\s+([^;()]+?)\s*\(\s*\*\s*([A-Za-z_]\w*)\s*\)\s*\(([^()]*)\)\s*;")
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+(OSG_\w+)[ \t]+(.+?)[ \t]*$", re.M)
LITERAL = re.compile(r"-?(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*")
# Symbolic values that the header may give a #define.
NAMED_VALUES = {"INTPTR_MIN": -(2**63), "INTPTR_MAX": 2**63 - 1, "INT_MIN": -(2**31), "INT_MAX": 2**31 - 1}


def fail(message):
    sys.exit("generate.py: " + message)


def squeeze(text):
    return " ".join(text.split())


def c_type(text):
    """A C type spelled one way: single spaces, '*' attached to the name part ('const osg_string *')."""
    text = squeeze(text.replace("*", " * "))
    return text.replace("* *", "**")


def integer(text, known):
    text = text.strip()
    if LITERAL.fullmatch(text):
        return int(text.rstrip("uUlL"), 0)
    if text in known:
        return known[text]
    fail("cannot read the value " + repr(text))


def split_declarator(text):
    """'const osg_string *caption' -> ('const osg_string *', 'caption'); a lone type gets no name."""
    text = squeeze(text)
    m = re.fullmatch(r"(.*?[\s*])([A-Za-z_]\w*)(\s*\[\s*(\d+)\s*\])?", text)
    base_words = {"void", "int", "char", "double", "float", "long", "short", "unsigned", "signed", "const"}
    if not m or m.group(2) in base_words or not m.group(1).strip():
        return c_type(text), None, None
    count = int(m.group(4)) if m.group(4) else None
    return c_type(m.group(1)), m.group(2), count


def parameters(text):
    text = squeeze(text)
    if text in ("", "void"):
        return []
    return [split_declarator(p)[:2] for p in text.split(",")]


def constants(plain):
    """Integer macros named OSG_ (function-like ones never match DEFINE), then every enumerator."""
    found = {}
    for m in DEFINE.finditer(plain):
        name, value = m.group(1), m.group(2)
        if LITERAL.fullmatch(value) or value in NAMED_VALUES:
            found[name] = integer(value, NAMED_VALUES)
    for m in ENUM.finditer(plain):
        value = -1
        for entry in m.group(1).split(","):
            entry = entry.strip()
            if not entry:
                continue
            name, _, expr = entry.partition("=")
            name = name.strip()
            if not re.fullmatch(r"[A-Za-z_]\w*", name):
                fail("cannot read the enumerator " + repr(entry))
            value = integer(expr, {**NAMED_VALUES, **found}) if expr.strip() else value + 1
            found[name] = value
    return found


def records(plain):
    out = []
    for m in RECORD.finditer(plain):
        fields = []
        for member in m.group(1).split(";"):
            if not member.strip():
                continue
            ctype, name, count = split_declarator(member)
            if name is None:
                fail("cannot read the member " + repr(member))
            fields.append((name, ctype, count))
        out.append((m.group(2), fields))
    return out


def shapes(plain):
    return [(m.group(2), c_type(m.group(1)), [t for t, _ in parameters(m.group(3))]) for m in SHAPE.finditer(plain)]


def exports(source):
    """Each export with the comment that follows its declaration on the same line."""
    comments = []

    def token(m):
        comments.append(m.group(0))
        return " @%d@ " % (len(comments) - 1)

    marked = re.sub(r"^\s*#.*$", " ", COMMENT.sub(token, source), flags=re.M)
    out = []
    for m in EXPORT.finditer(marked):
        params = parameters(TOKEN.sub(" ", m.group(3)))
        doc = squeeze(comments[int(m.group(5))][2:-2]) if m.group(5) else ""
        out.append((m.group(2), c_type(TOKEN.sub(" ", m.group(1))), [t for t, _ in params],
                    [n for _, n in params], doc))
    return out


def main():
    if len(sys.argv) != 3:
        fail("usage: generate.py HEADER OUTPUT")
    with open(sys.argv[1], encoding="utf-8") as f:
        source = f.read()
    # Comments out, but the one after each export stays: it becomes the docstring.
    plain = COMMENT.sub(" ", source)
    without_preprocessor = re.sub(r"^\s*#.*$", " ", plain, flags=re.M)
    data = {
        "CONSTANTS": constants(plain),
        "RECORDS": records(without_preprocessor),
        "SHAPES": shapes(without_preprocessor),
        "EXPORTS": exports(source),
    }
    declared = set(re.findall(r"\bOSG_API\s[^;]*?\b([A-Za-z_]\w*)\s*\(", without_preprocessor))
    missing = declared - {e[0] for e in data["EXPORTS"]}
    if missing:
        fail("exports not understood: " + ", ".join(sorted(missing)))
    with open(sys.argv[2] + ".tmp", "w", encoding="utf-8") as f:
        f.write("# Generated from ostrelgui.h by generate.py: do not edit.\n")
        for key, value in data.items():
            f.write(key + " = " + pprint.pformat(value, width=110, sort_dicts=False) + "\n")
    os.replace(sys.argv[2] + ".tmp", sys.argv[2])


if __name__ == "__main__":
    main()

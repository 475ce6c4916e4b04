#!/usr/bin/env python3
"""Doxygen input filter for ostrelgui.h: reads the header's plain comments as documentation,
so that the header itself stays plain C with ordinary comments.

- the opening comment becomes the main page;
- each "/* ---- Family ---- ... */" block opens a group (a module page) with its paragraph;
- a comment on a line of its own documents what follows it;
- a comment after a declaration, a type code or a member documents that declaration.

- each example program (examples/*.c, examples/python/*.py) gets an example page, described by
  its opening comment.

Lines are only rewritten, never added or removed (the example pages come after the last line),
so line numbers stay those of the header.
"""
import glob
import os
import re
import sys

TABLE = re.compile(r"^ \* Success and failure.*:$")  # the heading of the opening comment's table
FAMILY = re.compile(r"^/\* -{4} (.*?)(?: -{2,}.*?)?(\*/)?\s*$")
TRAILING = re.compile(r"^(\s*[^\s/#].*?)/\*(?!\*)(.*\*/\s*)$")


def example_pages(root):
    """One @example block per example program, with the first sentence of its opening comment."""
    pages = []
    for path in sorted(glob.glob(os.path.join(root, "examples", "*.c")) +
                       glob.glob(os.path.join(root, "examples", "python", "*.py"))):
        text = re.sub(r"^#!.*\n", "", open(path, encoding="utf-8").read())
        m = re.match(r'\s*(?:/\*(.*?)\*/|"""(.*?)"""|((?:#.*\n)+))', text, re.S)
        words = " ".join((m.group(1) or m.group(2) or m.group(3).replace("#", "")).split()) if m else ""
        first = re.split(r"(?<=\.)\s", words, maxsplit=1)[0]
        pages.append(f"/** @example {os.path.basename(path)}\n * {first}\n */")
    return pages


def group_name(title):
    """A group's name: the title's words before any parenthesis, joined by underscores."""
    return re.sub(r"[^a-z0-9]+", "_", title.split("(")[0].lower()).strip("_")


def main():
    lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
    out, in_family, in_opening, groups_open, first = [], False, False, 0, True
    in_table = False
    for line in lines:
        if first and line.startswith("/*"):
            line = "/** @mainpage The ostrelgui interface" + line[2:]
            in_opening, first = True, False
        elif in_opening and "*/" not in line:
            line = re.sub(r"^(\s*\*\s+)\d\. ", r"\1-# ", line)  # "1. " items: a numbered list
            if in_table:  # the table under the heading stays as written, without the stars
                line = re.sub(r"^ \*", "  ", line, count=1)
            elif TABLE.match(line):
                line, in_table = line + " @verbatim", True
        elif in_opening:
            if in_table:
                line = line.replace("*/", "@endverbatim */", 1)
            line = line.replace("*/", "*/ /** @file ostrelgui.h The one public header: every record, type code and "
                                "export of the library. */", 1)
            in_opening = False
        elif (m := FAMILY.match(line)):
            title = m.group(1).rstrip(" -")
            close = "/** @} */ " if groups_open else ""
            line = f"{close}/** @defgroup {group_name(title)} {title}"
            groups_open = 1
            if m.group(2):  # a one-line block
                line += " */ /** @{ */"
            else:
                in_family = True
        elif in_family and "*/" in line:
            line = line.replace("*/", "*/ /** @{ */", 1)
            in_family = False
        elif re.match(r"^\s*/\*(?!\*)", line) and not in_family:
            line = re.sub(r"/\*", "/**", line, count=1)
        elif (m := TRAILING.match(line)) and not line.lstrip().startswith("#endif"):
            line = f"{m.group(1)}/**<{m.group(2)}"
        out.append(line)
    if groups_open:
        out.append("/** @} */")
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out.extend(example_pages(root))
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Doxygen input filter for ostrelgui.h: reads the header's plain comments as documentation,
so that the header itself stays plain C with ordinary comments.

- the opening comment becomes the main page;
- each "/* ---- Family ---- ... */" block opens a group (a module page) with its paragraph;
- a comment on a line of its own documents what follows it;
- a comment after a declaration, a type code or a member documents that declaration.

Lines are only rewritten, never added or removed, so line numbers stay those of the header.
"""
import re
import sys

FAMILY = re.compile(r"^/\* -{4} (.*?)(?: -{2,}.*?)?(\*/)?\s*$")
TRAILING = re.compile(r"^(\s*[^\s/#].*?)/\*(?!\*)(.*\*/\s*)$")


def group_name(title):
    """A group's name: the title's words before any parenthesis, joined by underscores."""
    return re.sub(r"[^a-z0-9]+", "_", title.split("(")[0].lower()).strip("_")


def main():
    lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
    out, in_family, in_opening, groups_open, first = [], False, False, 0, True
    for line in lines:
        if first and line.startswith("/*"):
            line = "/** @mainpage The ostrelgui interface" + line[2:]
            in_opening, first = True, False
        elif in_opening and "*/" not in line:
            line = re.sub(r"^(\s*\*\s+)\d\. ", r"\1-# ", line)  # "1. " items: a numbered list
        elif in_opening:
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
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs the gallery with --screenshots into a fresh directory and checks that every page was
saved as a PNG that shows something: a real picture of the page's size, many colours (a page
that failed to draw is one flat colour), and unlike every other page (alike pages would mean
that the tabs did not switch). Pictures are read with ImageMagick's identify.

Usage: check_screenshots.py PATH/TO/ostrelgui-gallery   (DISPLAY must be set)
"""
import subprocess
import sys
import tempfile
from pathlib import Path

PAGES = ["buttons", "text", "lists", "menus", "tree", "editor", "values", "groups", "chart",
         "colour", "help", "canvas", "dialogs"]
MIN_COLOURS = 16  # every page shows text and widgets; a blank page has one colour


def describe(path):
    """Format, width, height, number of colours and pixel signature of a picture."""
    out = subprocess.run(["identify", "-format", "%m %w %h %k %#", str(path)],
                         capture_output=True, text=True, check=True).stdout.split()
    return out[0], int(out[1]), int(out[2]), int(out[3]), out[4]


def main():
    gallery = sys.argv[1]
    names = [f"{n:02d}-{page}.png" for n, page in enumerate(PAGES, 1)]
    failed, signatures = 0, {}
    with tempfile.TemporaryDirectory(prefix="osg-gallery-") as shots:
        run = subprocess.run([gallery, "--screenshots", shots], timeout=90)
        for name in names:
            path, problems = Path(shots) / name, []
            if not path.exists():
                problems.append("missing")
            else:
                kind, width, height, colours, signature = describe(path)
                print(f"{name}: {kind} {width} x {height}, {colours} colours")
                if kind != "PNG":
                    problems.append(f"a {kind} file, not a PNG")
                if width < 100 or height < 100:
                    problems.append(f"only {width} x {height} pixels")
                if colours < MIN_COLOURS:
                    problems.append(f"{colours} colours: a flat picture")
                if signature in signatures:
                    problems.append(f"the same picture as {signatures[signature]}")
                signatures.setdefault(signature, name)
            for p in problems:
                print(f"FAIL: {name}: {p}")
            failed += bool(problems)
        extra = sorted(set(p.name for p in Path(shots).iterdir()) - set(names))
    if run.returncode != 0:
        print(f"FAIL: the gallery exited with {run.returncode}")
    if extra:
        print(f"FAIL: unexpected files {extra}")
    print(f"gallery pages: {len(PAGES) - failed} passed, {failed} failed")
    return 1 if failed or extra or run.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Prints the directory where this interpreter finds pure-Python packages under a prefix.

Usage: site_dir.py PREFIX

A Debian interpreter reads /usr/lib/python3/dist-packages for /usr and
PREFIX/lib/python3.X/dist-packages elsewhere (/usr/local by default); any
other interpreter reads its posix_prefix scheme's purelib under the prefix.
"""
import os
import sys
import sysconfig

prefix = os.path.normpath(sys.argv[1])
names = sysconfig.get_scheme_names()
if "deb_system" in names and prefix == "/usr":
    path = sysconfig.get_path("purelib", "deb_system", vars={"base": prefix, "platbase": prefix})
else:
    path = sysconfig.get_path("purelib", "posix_prefix", vars={"base": prefix, "platbase": prefix})
    if "deb_system" in names:
        path = os.path.join(os.path.dirname(path), "dist-packages")
print(path)

#!/usr/bin/env bash
# Installs the build into a temporary prefix, then builds an example out of tree
# twice (pkg-config, and a CMake project using find_package) and runs both,
# drives the installed library from Python's ctypes, and imports the installed
# Python module (also staged with DESTDIR for /usr/local and /usr).
set -euo pipefail
build=$1
source_dir=$2
kind=${3:-plain}  # "sanitized": the library was built with ASan and UBSan
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")  # lib/<multiarch> on Debian
client_flags=()
if [ "$kind" = sanitized ]; then
  # Clients of an instrumented library load the sanitizer runtimes first.
  client_flags=(-fsanitize=address,undefined)
  preload="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
fi
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in include/ostrelgui.h $libdir/libostrelgui.so $libdir/libostrelgui.so.1 $libdir/pkgconfig/ostrelgui.pc \
         $libdir/cmake/ostrelgui/ostrelguiConfig.cmake bin/tirvelux bin/tirvelux-eval \
         bin/ostrelgui-gallery share/applications/tirvelux.desktop \
         share/man/man1/tirvelux.1 share/man/man1/tirvelux-eval.1; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ "$(readlink "$prefix/$libdir/libostrelgui.so.1")" = "libostrelgui.so.1.0.0" ] || { echo "bad soname link"; exit 1; }

# 1. pkg-config
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
# Every example builds out of tree and runs.
for example in "$source_dir"/examples/*.c; do
  name=$(basename "$example" .c)
  cc -std=c99 -Wall -Wextra -Werror -pedantic "${client_flags[@]}" -o "$work/$name" "$example" \
     $(pkg-config --cflags --libs ostrelgui)
  (cd "$work" && "./$name" --close-after 0.3)
done

# 2. find_package(ostrelgui)
cmake -S "$source_dir/tests/ostrelgui/cmake_client" -B "$work/cmake_build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCLIENT_SOURCE="$source_dir/examples/hello.c" \
      -DCMAKE_C_FLAGS="${client_flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${client_flags[*]}" >/dev/null
cmake --build "$work/cmake_build" >/dev/null
"$work/cmake_build/hello" --close-after 0.3

# 3. A foreign-language client on the installed library.
# The interpreter that the install chose for the prefix (a Debian python3 serves /usr/local).
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
run_python() {
  if [ "$kind" = sanitized ]; then
    # The interpreter's own allocations are not ours to check.
    LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=0 "$python" "$@"
  else
    "$python" "$@"
  fi
}
run_python "$source_dir/tests/ostrelgui/ctypes_client.py" "$prefix/$libdir/libostrelgui.so.1"

# 4. The Python module: found under the prefix's package directory, it loads the installed
# library with no variable set, and the example runs on it.
packages=$(echo "$prefix"/lib/python3*/*-packages)
for f in __init__.py _header.py _paths.py; do
  [ -f "$packages/ostrelgui/$f" ] || { echo "not installed: python module file $f (in $packages)"; exit 1; }
done
unset OSTRELGUI_LIBRARY
(cd "$work" && PYTHONPATH="$packages" run_python -c "
import ostrelgui, sys
assert ostrelgui.lib._name == sys.argv[1], ostrelgui.lib._name
assert ostrelgui.__file__.startswith(sys.argv[2]), ostrelgui.__file__
assert ostrelgui.widget_type(ostrelgui.Handle()) == ''
" "$prefix/$libdir/libostrelgui.so.1" "$packages")
(cd "$work" && PYTHONPATH="$packages" run_python "$source_dir/examples/python/ostrelgui_demo.py" --close-after 0.3)

# 5. Staged installs: the package goes where that prefix's Python looks, the library path
# recorded is the final one, without the staging directory.
if "$python" -c 'import sys, sysconfig; sys.exit("deb_system" not in sysconfig.get_scheme_names())'; then
  version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
  expected=("/usr/local:lib/python$version/dist-packages" "/usr:lib/python3/dist-packages")
else
  expected=("/usr/local:lib/python3*/site-packages")
fi
for pair in "${expected[@]}"; do
  target=${pair%%:*}
  stage="$work/stage${target//\//_}"
  DESTDIR="$stage" cmake --install "$build" --prefix "$target" >/dev/null
  init=$(echo "$stage$target"/${pair#*:}/ostrelgui/__init__.py)
  [ -f "$init" ] || { echo "staged for $target: no $init"; exit 1; }
  library="$target/$libdir/libostrelgui.so.1"
  [ "$target" = /usr ] && library=libostrelgui.so.1  # the system's loader finds it by its soname
  grep -qx "LIBRARY = \"$library\"" "$(dirname "$init")/_paths.py" \
    || { echo "staged for $target: wrong library path"; cat "$(dirname "$init")/_paths.py"; exit 1; }
done
echo "install_test: ok"

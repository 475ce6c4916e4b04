#!/usr/bin/env bash
# Installs the build into a temporary prefix, then builds an example out of tree
# twice (pkg-config, and a CMake project using find_package) and runs both, and
# drives the installed library from Python's ctypes.
set -euo pipefail
build=$1
source_dir=$2
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in include/ostrelgui.h lib/libostrelgui.so lib/libostrelgui.so.1 lib/pkgconfig/ostrelgui.pc \
         lib/cmake/ostrelgui/ostrelguiConfig.cmake bin/tirvelux bin/tirvelux-eval \
         share/applications/tirvelux.desktop; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ "$(readlink "$prefix/lib/libostrelgui.so.1")" = "libostrelgui.so.1.0.0" ] || { echo "bad soname link"; exit 1; }

# 1. pkg-config
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cc -std=c99 -Wall -Wextra -Werror -o "$work/hello_pc" "$source_dir/examples/hello.c" \
   $(pkg-config --cflags --libs ostrelgui)
"$work/hello_pc" --close-after 0.3

# 2. find_package(ostrelgui)
mkdir -p "$work/cmake_client"
cp "$source_dir/examples/hello.c" "$work/cmake_client/"
cat > "$work/cmake_client/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.18)
project(hello_client C)
find_package(ostrelgui 1 REQUIRED)
add_executable(hello hello.c)
target_link_libraries(hello PRIVATE ostrelgui::ostrelgui)
CMAKE
cmake -S "$work/cmake_client" -B "$work/cmake_build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cmake_build" >/dev/null
"$work/cmake_build/hello" --close-after 0.3

# 3. A foreign-language client on the installed library.
python3 "$source_dir/tests/ostrelgui/ctypes_client.py" "$prefix/lib/libostrelgui.so.1"
echo "install_test: ok"

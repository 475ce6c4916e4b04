#!/usr/bin/env bash
# Installs the build into a temporary prefix, then builds an example out of tree
# twice (pkg-config, and a CMake project using find_package) and runs both, and
# drives the installed library from Python's ctypes.
set -euo pipefail
build=$1
source_dir=$2
kind=${3:-plain}  # "sanitized": the library was built with ASan and UBSan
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
for f in include/ostrelgui.h lib/libostrelgui.so lib/libostrelgui.so.1 lib/pkgconfig/ostrelgui.pc \
         lib/cmake/ostrelgui/ostrelguiConfig.cmake bin/tirvelux bin/tirvelux-eval \
         bin/ostrelgui-gallery share/applications/tirvelux.desktop \
         share/man/man1/tirvelux.1 share/man/man1/tirvelux-eval.1; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ "$(readlink "$prefix/lib/libostrelgui.so.1")" = "libostrelgui.so.1.0.0" ] || { echo "bad soname link"; exit 1; }

# 1. pkg-config
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# Every example builds out of tree and runs.
for example in "$source_dir"/examples/*.c; do
  name=$(basename "$example" .c)
  cc -std=c99 -Wall -Wextra -Werror -pedantic "${client_flags[@]}" -o "$work/$name" "$example" \
     $(pkg-config --cflags --libs ostrelgui)
  (cd "$work" && "./$name" --close-after 0.3)
done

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
cmake -S "$work/cmake_client" -B "$work/cmake_build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_C_FLAGS="${client_flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${client_flags[*]}" >/dev/null
cmake --build "$work/cmake_build" >/dev/null
"$work/cmake_build/hello" --close-after 0.3

# 3. A foreign-language client on the installed library.
if [ "$kind" = sanitized ]; then
  # The interpreter's own allocations are not ours to check.
  LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=0 \
    python3 "$source_dir/tests/ostrelgui/ctypes_client.py" "$prefix/lib/libostrelgui.so.1"
else
  python3 "$source_dir/tests/ostrelgui/ctypes_client.py" "$prefix/lib/libostrelgui.so.1"
fi
echo "install_test: ok"

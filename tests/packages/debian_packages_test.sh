#!/usr/bin/env bash
# Makes the Debian packages of the built tree with CPack, checks their contents and
# dependencies, extracts them into a throw-away root and uses them from there: the
# calculator's tools, a C client built against the -dev package (pkg-config and CMake),
# the Python module; validates the desktop file and the AppStream metadata, and runs
# lintian on the packages (errors fail, warnings are printed).
set -euo pipefail
build=$1
source_dir=$2
cpack=$3
version=$4

for tool in "$cpack" dpkg-deb dpkg-shlibdeps file lintian appstreamcli desktop-file-validate \
            pkg-config cc cmake readelf python3; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
arch=$(dpkg-deb -f "$work/packages/libostrelgui1_${version}_"*.deb Architecture)
lib=usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")  # usr/lib/<multiarch>
[[ $lib == usr/lib/*-* ]] || fail "the library directory $lib is not the multiarch one"

# ---- The four packages: names, versions, architectures, dependencies, files.
deb() { echo "$work/packages/$1_${version}_$2.deb"; }
declare -A arch_of=([libostrelgui1]=$arch [libostrelgui-dev]=$arch [tirvelux]=$arch [python3-ostrelgui]=all)
# Dependencies each package must name (";" between them).
declare -A depends_on=(
  [libostrelgui1]="libc6;libfltk1.3;libstdc++6;libpng16-16;libjpeg62-turbo;libgif7"
  [libostrelgui-dev]="libostrelgui1 (= $version)"
  [tirvelux]="libostrelgui1 (= $version);libmpfr6;libgmp10;libc6"
  [python3-ostrelgui]="libostrelgui1 (= $version);python3")
declare -A files_of=(
  [libostrelgui1]="$lib/libostrelgui.so.1 $lib/libostrelgui.so.1.0.0"
  [libostrelgui-dev]="usr/include/ostrelgui.h $lib/libostrelgui.so $lib/pkgconfig/ostrelgui.pc
                      $lib/cmake/ostrelgui/ostrelguiConfig.cmake $lib/cmake/ostrelgui/ostrelguiConfigVersion.cmake
                      $lib/cmake/ostrelgui/ostrelguiTargets.cmake"
  [tirvelux]="usr/bin/tirvelux usr/bin/tirvelux-eval usr/share/applications/tirvelux.desktop
              usr/share/metainfo/invalid.tirvelux.tirvelux.metainfo.xml usr/share/icons/hicolor/scalable/apps/tirvelux.svg
              usr/share/man/man1/tirvelux.1.gz usr/share/man/man1/tirvelux-eval.1.gz"
  [python3-ostrelgui]="usr/lib/python3/dist-packages/ostrelgui/__init__.py
                       usr/lib/python3/dist-packages/ostrelgui/_header.py
                       usr/lib/python3/dist-packages/ostrelgui/_paths.py")
for size in 16 32 48 64 128 256; do
  files_of[tirvelux]+=" usr/share/icons/hicolor/${size}x${size}/apps/tirvelux.png"
done
[ "$(ls "$work/packages"/*.deb | wc -l)" = 4 ] || { ls "$work/packages"; fail "not four packages"; }
for name in "${!arch_of[@]}"; do
  f=$(deb "$name" "${arch_of[$name]}")
  [ -f "$f" ] || fail "no package $f"
  [ "$(dpkg-deb -f "$f" Package)" = "$name" ] || fail "$f: wrong Package field"
  [ "$(dpkg-deb -f "$f" Version)" = "$version" ] || fail "$f: version is not $version"
  depends=$(dpkg-deb -f "$f" Depends)
  echo "$name: Depends: $depends"
  IFS=';' read -ra wanted <<<"${depends_on[$name]}"
  clauses=$(sed 's/, */\n/g' <<<"$depends")
  for w in "${wanted[@]}"; do
    case "$w" in  # an exact clause, or a package name with any version
      *"("*) grep -qxF -- "$w" <<<"$clauses" ;;
      *) awk -v n="$w" '$1 == n { found = 1 } END { exit !found }' <<<"$clauses" ;;
    esac || fail "$name does not depend on $w"
  done
  listing=$(dpkg-deb -c "$f" | awk '{print $6}')
  for path in ${files_of[$name]} "usr/share/doc/$name/copyright" "usr/share/doc/$name/changelog.gz"; do
    grep -qx "\./$path" <<<"$listing" || fail "$name lacks /$path"
  done
  # Nothing outside /usr, and no other package's files.
  grep -v '^\./usr/' <<<"$listing" | grep -vqx '\./' && fail "$name has files outside /usr"
  [ "$name" = libostrelgui-dev ] || ! grep -q 'ostrelgui\.h$\|\.pc$' <<<"$listing" || fail "$name holds development files"
  grep -q 'ostrelgui-gallery' <<<"$listing" && fail "$name holds the gallery"
  dpkg-deb -x "$f" "$work/root"
done
# The -dev package depends on the library alone (its header needs no FLTK header).
[ "$(dpkg-deb -f "$(deb libostrelgui-dev "$arch")" Depends)" = "libostrelgui1 (= $version)" ] \
  || fail "libostrelgui-dev depends on more than libostrelgui1"
dpkg-deb -I "$(deb libostrelgui1 "$arch")" shlibs | grep -qx "libostrelgui 1 libostrelgui1 (>= $version)" \
  || fail "libostrelgui1: no shlibs entry"
dpkg-deb -I "$(deb libostrelgui1 "$arch")" triggers | grep -qx "activate-noawait ldconfig" \
  || fail "libostrelgui1: no ldconfig trigger"

root=$work/root
# ---- The programs: no run path, they work from the extracted root with its library.
for program in tirvelux tirvelux-eval; do
  readelf -d "$root/usr/bin/$program" | grep -qE 'RPATH|RUNPATH' && fail "$program has a run path"
done
export LD_LIBRARY_PATH=$root/$lib
formulas=(--decimals 100 --var x=1/7 -- "2^100" "sqrt(2)" "pi*x" "1/0")
[ "$("$root/usr/bin/tirvelux-eval" "${formulas[@]}")" = "$("$build/tirvelux/tirvelux-eval" "${formulas[@]}")" ] \
  || fail "packaged tirvelux-eval differs from the built one"
"$root/usr/bin/tirvelux" --version | grep -qx "tirvelux $version" || fail "tirvelux --version"
grep -q "$root/$lib/libostrelgui.so.1" <(ldd "$root/usr/bin/tirvelux") || fail "tirvelux does not load the extracted library"

# ---- C clients against the extracted -dev package: pkg-config (its file names /usr and
# no run path; the root is its sysroot here) and find_package; each runs on the
# extracted library.
pc=$root/$lib/pkgconfig/ostrelgui.pc
grep -qx 'prefix=/usr' "$pc" || fail "the pkg-config file does not name /usr"
grep -q 'rpath' "$pc" && fail "the pkg-config file gives a run path"
flags=$(PKG_CONFIG_LIBDIR=$root/$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 \
        PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 pkg-config --cflags --libs ostrelgui)
cc -std=c99 -Wall -Wextra -Werror -pedantic -o "$work/hello_pc" "$source_dir/examples/hello.c" $flags
cmake -S "$source_dir/tests/ostrelgui/cmake_client" -B "$work/cmake_build" -DCMAKE_PREFIX_PATH="$root/usr" \
      -DCLIENT_SOURCE="$source_dir/examples/hello.c" \
      -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF >"$work/cmake.log" || { cat "$work/cmake.log"; fail "find_package"; }
grep -q "ostrelgui_DIR:PATH=$root/$lib/cmake/ostrelgui" "$work/cmake_build/CMakeCache.txt" || fail "find_package found another copy"
cmake --build "$work/cmake_build" >/dev/null
for client in "$work/hello_pc" "$work/cmake_build/hello"; do
  grep -q "$root/$lib/libostrelgui.so.1" <(ldd "$client") || fail "$client does not load the extracted library"
  (cd "$work" && "$client" --close-after 0.3) || fail "$client"
done

# ---- The Python module: records the soname, not a path (it is Architecture all), and
# loads the library by it (here from LD_LIBRARY_PATH).
grep -qx 'LIBRARY = "libostrelgui.so.1"' "$root/usr/lib/python3/dist-packages/ostrelgui/_paths.py" \
  || fail "the python module records a library path"
(cd "$work" && PYTHONPATH=$root/usr/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 python3 -c "
import ostrelgui, sys
assert ostrelgui.lib._name == 'libostrelgui.so.1', ostrelgui.lib._name
assert ostrelgui.__file__.startswith(sys.argv[1]), ostrelgui.__file__
maps = open('/proc/self/maps').read()
assert sys.argv[2] + '/libostrelgui.so.1.0.0' in maps, 'not the extracted library'
assert ostrelgui.widget_type(ostrelgui.Handle()) == ''
" "$root/usr/lib/python3/dist-packages" "$root/$lib") || fail "python module"

# ---- Desktop file, icons, AppStream metadata.
desktop=$root/usr/share/applications/tirvelux.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Icon=tirvelux' "$desktop" || fail "the desktop file names no icon"
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/tirvelux.png
  # PNG signature, then the IHDR chunk's width and height (big-endian).
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done
metainfo=$root/usr/share/metainfo/invalid.tirvelux.tirvelux.metainfo.xml
grep -q "<launchable type=\"desktop-id\">tirvelux.desktop</launchable>" "$metainfo" || fail "launchable"
grep -q "<release version=\"$version\"" "$metainfo" || fail "release is not $version"
status=0
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 || status=$?
cat "$work/appstream.log"
[ "$status" -eq 0 ] || fail "appstreamcli validation failed"
grep -q 'desktop-file-not-found' "$work/appstream.log" && fail "appstreamcli finds no desktop file"

# ---- lintian: errors fail, warnings are shown.
status=0
lintian --info "$work/packages"/*.deb >"$work/lintian.log" 2>&1 || status=$?
grep -E '^[WIPX]: ' "$work/lintian.log" || true
if grep -qE '^E: ' "$work/lintian.log"; then
  cat "$work/lintian.log"
  fail "lintian reports errors"
fi
[ "$status" = 0 ] || { cat "$work/lintian.log"; fail "lintian failed ($status)"; }
echo "debian_packages_test: ok"

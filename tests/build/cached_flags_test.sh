#!/usr/bin/env bash
# Reconfiguring a tree whose cache holds CMake's own optimised flags (as a tree
# configured before the project's defaults does) gives the project's flags, with
# assertions; flags chosen by the user stay.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
configure() { cmake -S "$source_dir" -B "$work/b" -DOSG_BUILD_TESTS=OFF "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "configure"; }; }
cached() { sed -n "s/^$1:STRING=//p" "$work/b/CMakeCache.txt"; }
engine_flags() { sed -n 's/^CXX_FLAGS = //p' "$work/b/tirvelux/CMakeFiles/tirvelux_engine.dir/flags.make"; }

configure -DCMAKE_BUILD_TYPE=RelWithDebInfo
[[ $(cached CMAKE_CXX_FLAGS_RELWITHDEBINFO) == "-O2 -g" ]] || fail "first configure: $(cached CMAKE_CXX_FLAGS_RELWITHDEBINFO)"

# The cache of an older tree: CMake's defaults for every language and optimised type.
sed -i -e 's/^\(CMAKE_C\(XX\)\?_FLAGS_RELWITHDEBINFO:STRING=\).*/\1-O2 -g -DNDEBUG/' \
       -e 's/^\(CMAKE_C\(XX\)\?_FLAGS_RELEASE:STRING=\).*/\1-O3 -DNDEBUG/' "$work/b/CMakeCache.txt"
configure -DCMAKE_BUILD_TYPE=RelWithDebInfo
for v in CMAKE_C_FLAGS_RELWITHDEBINFO CMAKE_CXX_FLAGS_RELWITHDEBINFO CMAKE_C_FLAGS_RELEASE CMAKE_CXX_FLAGS_RELEASE; do
  [[ $(cached $v) == "-O2 -g" ]] || fail "$v of an older cache: $(cached $v)"
done
[[ $(engine_flags) != *NDEBUG* ]] || fail "the engine is built with NDEBUG: $(engine_flags)"

# A value of the user's own is kept.
configure -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
[[ $(cached CMAKE_CXX_FLAGS_RELWITHDEBINFO) == "-O1 -g" ]] || fail "user flags: $(cached CMAKE_CXX_FLAGS_RELWITHDEBINFO)"
configure
[[ $(cached CMAKE_CXX_FLAGS_RELWITHDEBINFO) == "-O1 -g" ]] || fail "user flags after a reconfigure"
echo ok

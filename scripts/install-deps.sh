#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(build-essential cmake pkg-config libfltk1.3-dev libmpfr-dev libgmp-dev libstb-dev
          libxtst-dev xvfb xauth xdotool xclip x11-utils openbox wmctrl imagemagick libgtest-dev libbenchmark-dev python3 valgrind groff-base dpkg-dev file lintian appstream desktop-file-utils)
# The save tests: ACLs and extended attributes set and read, and an ext2
# image served through FUSE (a file system without unnamed files).
packages+=(acl attr e2fsprogs fuse2fs)
# "sanitize": what the sanitizer build and the fuzzers need besides.
if [ "${1:-}" = "sanitize" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

# The image decoders.
packages+=(libpng-dev libjpeg62-turbo-dev libgif-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

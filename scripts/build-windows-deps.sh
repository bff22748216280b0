#!/usr/bin/env bash
# Cross-builds the workbook libraries of zembrook-check for Windows from Debian's own source
# packages: expat, minizip (from zlib's sources; zlib itself is Debian's libz-mingw-w64-dev) and
# libxlsxwriter, as static libraries, into build/windows-deps/prefix. Kept between runs: a
# finished prefix is left alone. Nothing of them enters the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
deps=$PWD/build/windows-deps
prefix=$deps/prefix
recipe=1 # raise when what is built here changes
[ -e "$prefix/.recipe-$recipe" ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
triple=x86_64-w64-mingw32
cc=$triple-gcc-posix
ar=$triple-ar

# Source packages need deb-src entries: the same archive as the binary packages, once.
# The main suite only: the security archive does not serve every source.
if [ -e /etc/apt/sources.list.d/debian.sources ]; then
  list=/etc/apt/sources.list.d/zembrook-deb-src.sources
  entries() {
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /^Types: deb\n/ && !/security/ {
      sub(/^Types: deb\n/, "Types: deb-src\n"); print }' /etc/apt/sources.list.d/debian.sources
  }
else
  list=/etc/apt/sources.list.d/zembrook-deb-src.list
  entries() { grep '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /'; }
fi
if [ ! -e "$list" ]; then
  entries | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -qq
fi

rm -rf "$deps/src" "$prefix"
mkdir -p "$deps/src" "$prefix/include/minizip" "$prefix/lib"
cd "$deps/src"
apt-get source -qq expat zlib libxlsxwriter >sources.log 2>&1 || { cat sources.log >&2; exit 1; }
expat=$(find . -maxdepth 1 -type d -name 'expat-*' | head -n 1)
zlib=$(find . -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
xlsxwriter=$(find . -maxdepth 1 -type d -name 'libxlsxwriter-*' | head -n 1)
[ -n "$expat" ] && [ -n "$zlib" ] && [ -n "$xlsxwriter" ] || { echo "a source package is missing" >&2; exit 1; }

# compile LIBRARY FLAGS -- SOURCES: a static library from C sources.
compile() {
  local library=$1 objects=() source
  shift
  local flags=()
  while [ "$1" != -- ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "obj-$library"
  for source in "$@"; do
    "$cc" -O2 -w "${flags[@]}" -c "$source" -o "obj-$library/$(basename "$source" .c).o"
    objects+=("obj-$library/$(basename "$source" .c).o")
  done
  "$ar" rcs "$prefix/lib/lib$library.a" "${objects[@]}"
}

echo "== expat ($expat)"
[ -e "$expat/CMakeLists.txt" ] || expat=$expat/expat # the release's own folder inside
cmake -S "$expat" -B build-expat -G Ninja -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DEXPAT_SHARED_LIBS=OFF \
  -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
  -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=OFF >/dev/null # no DTDs: a workbook has none
cmake --build build-expat >/dev/null
cmake --install build-expat >/dev/null

echo "== minizip ($zlib/contrib/minizip)"
minizip=$zlib/contrib/minizip
compile minizip -DNOCRYPT -- "$minizip/ioapi.c" "$minizip/unzip.c" "$minizip/zip.c"
cp "$minizip/ioapi.h" "$minizip/unzip.h" "$minizip/zip.h" "$minizip/crypt.h" "$prefix/include/minizip/"

echo "== libxlsxwriter ($xlsxwriter)"
compile xlsxwriter -DUSE_SYSTEM_MINIZIP -I"$xlsxwriter/include" -I"$prefix/include" -- \
  "$xlsxwriter"/src/*.c "$xlsxwriter/third_party/tmpfileplus/tmpfileplus.c" \
  "$xlsxwriter/third_party/md5/md5.c"
cp -r "$xlsxwriter/include/xlsxwriter" "$xlsxwriter/include/xlsxwriter.h" "$prefix/include/"

touch "$prefix/.recipe-$recipe"
echo "Workbook libraries for Windows in $prefix"

#!/usr/bin/env bash
# Installs the browser build's toolchain (Debian's emscripten, node-acorn and
# chromium) and builds the libraries the engine and its tests link (SDL2,
# SDL2_ttf, SDL2_mixer, SDL2_image for the tests, libpng, libjpeg, zlib,
# FreeType, libhangul, GoogleTest) for wasm, from Debian's source packages, into
# a cache folder outside the clone. SDL2_ttf renders without HarfBuzz. emscripten's own ports
# download at build time, which we never do; Debian's sources are fetched through
# a private apt configuration so the machine's own sources stay as they are.
#
# Prints the prefix of the built libraries on standard output (the last line);
# progress goes to standard error. A second run with the same source versions
# does nothing but print it.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CACHE="${PONDREL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pondrel}"
JOBS="${PONDREL_WEB_JOBS:-4}"
log() { echo "web-deps: $*" >&2; }

# --- the toolchain -----------------------------------------------------------
TOOLS=(emscripten node-acorn chromium dpkg-dev)
missing=()
for p in "${TOOLS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  "${APT[@]}" update >&2
  "${APT[@]}" install -y --no-install-recommends "${missing[@]}" >&2
fi
# scripts/deps.sh brings the rest (GoogleTest's sources, nlohmann-json, the host tools).
"$HERE/deps.sh" --test >&2

# --- Debian's sources, through apt of our own -------------------------------
# The mirror is the one this machine already uses for bookworm.
mirror=""
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
fi
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror=$(awk '$1 == "deb" && $0 ~ /bookworm/ {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' /etc/apt/sources.list)
fi
[ -n "$mirror" ] || { log "no Debian mirror found in /etc/apt/sources.list*"; exit 1; }

APTDIR="$CACHE/apt"
mkdir -p "$APTDIR/lists/partial" "$APTDIR/cache/archives/partial" "$CACHE/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >"$APTDIR/sources.list"
APTOPTS=(-o Dir::Etc::SourceList="$APTDIR/sources.list" -o Dir::Etc::SourceParts=/dev/null
         -o Dir::State::Lists="$APTDIR/lists" -o Dir::Cache="$APTDIR/cache")
PAPT=(apt-get "${APTOPTS[@]}")
# The lists are refreshed once a day at most: the versions they name pick the cache folder.
if [ -z "$(find "$APTDIR/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
  log "updating the private source lists"
  "${PAPT[@]}" update >&2
fi

SOURCES=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libhangul)
declare -A VERSION
for s in "${SOURCES[@]}"; do
  v=$(apt-cache "${APTOPTS[@]}" showsrc --only-source "$s" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [ -n "$v" ] || { log "no source package $s"; exit 1; }
  VERSION[$s]=$v
done
gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || dpkg-query -W -f='${Version}' libgtest-dev)
emcc_version=$(dpkg-query -W -f='${Version}' emscripten)
# The folder's name carries every version and the recipe's number: a change of
# either builds afresh. Raise RECIPE whenever a library is built differently.
RECIPE=1
stamp=$( { for s in "${SOURCES[@]}"; do echo "$s ${VERSION[$s]}"; done
           echo "googletest $gtest_version"; echo "emscripten $emcc_version"; echo "recipe $RECIPE"; } | sha1sum | cut -c1-12)
PREFIX="$CACHE/web-sdl2-${VERSION[libsdl2]%%+*}-$stamp"
if [ -f "$PREFIX/.done" ]; then
  echo "$PREFIX"
  exit 0
fi

log "building the libraries for wasm into $PREFIX"
# A run that stopped half-way goes on from the first library it had not finished.
mkdir -p "$PREFIX" "$PREFIX.build"
BUILD="$PREFIX.build"
step() { [ ! -f "$PREFIX/.done-$1" ]; }
done_step() { touch "$PREFIX/.done-$1"; }

fetch() { # fetch SOURCE -> prints the unpacked folder
  local s=$1 v=${VERSION[$1]} dir="$CACHE/src/$1-${VERSION[$1]#*:}"
  if [ ! -d "$dir" ]; then
    rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
    (cd "$dir.tmp" && "${PAPT[@]}" source --only-source "$s=$v" >&2)
    local unpacked
    unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$unpacked" "$dir"
    rm -rf "$dir.tmp"
  fi
  echo "$dir"
}

# emcc's JavaScript passes need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export EM_CACHE="$CACHE/emcache"   # emscripten's own system-library cache, writable and shared
mkdir -p "$EM_CACHE"
# emscripten 3.1.6 keeps its prebuilt system libraries in its own folder; copy them once.
if [ ! -d "$EM_CACHE/sysroot" ] && [ -d /usr/share/emscripten/cache/sysroot ]; then
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
fi

CFLAGS_WASM="-O2"
cmake_build() { # cmake_build NAME SRC [cmake args...]
  local name=$1 src=$2
  shift 2
  step "$name" || return 0
  log "$name"
  configure() {
    emcmake cmake -S "$src" -B "$BUILD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
      -DCMAKE_C_FLAGS="$CFLAGS_WASM" -DCMAKE_CXX_FLAGS="$CFLAGS_WASM" \
      -DBUILD_SHARED_LIBS=OFF "$@" >"$BUILD/$name.log" 2>&1
  }
  # CMake 3.25 with emscripten 3.1.6 now and then runs one of SDL's many probes
  # as if for Linux and fails; a fresh configure gets past it.
  if ! configure "$@"; then
    log "$name: configuring once more"
    rm -rf "${BUILD:?}/$name"
    configure "$@" || { tail -40 "$BUILD/$name.log" >&2; exit 1; }
  fi
  cmake --build "$BUILD/$name" -j"$JOBS" >>"$BUILD/$name.log" 2>&1 || { tail -40 "$BUILD/$name.log" >&2; exit 1; }
  cmake --install "$BUILD/$name" >>"$BUILD/$name.log" 2>&1 || { tail -40 "$BUILD/$name.log" >&2; exit 1; }
  done_step "$name"
}

# zlib: Debian's source drops the Windows resource its CMake file names, so the
# library's sources are compiled as they are.
step zlib && {
src=$(fetch zlib)
log zlib
mkdir -p "$BUILD/zlib" "$PREFIX/lib" "$PREFIX/include"
(
  cd "$BUILD/zlib"
  cp "$src/zconf.h.in" "$PREFIX/include/zconf.h"
  cp "$src/zlib.h" "$PREFIX/include/"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $CFLAGS_WASM -I"$PREFIX/include" -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$f.o"
  done
  emar rcs "$PREFIX/lib/libz.a" ./*.o
) >"$BUILD/zlib.log" 2>&1 || { tail -40 "$BUILD/zlib.log" >&2; exit 1; }
done_step zlib
}

src=$(fetch libpng1.6)
cmake_build libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DM_LIBRARY=

# CMake's type-size probe reads a number out of the compiled probe, which an
# emscripten link does not leave where it looks: wasm32's sizes are given.
src=$(fetch libjpeg-turbo)
cmake_build libjpeg "$src" -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" \
  -DCMAKE_INSTALL_INCLUDEDIR="$PREFIX/include"

src=$(fetch freetype)
cmake_build freetype "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"

src=$(fetch libsdl2)
cmake_build sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF

# The game reads and writes its pictures through libpng and libjpeg; SDL2_image
# is for the tests, whose picture probes decode shots independently of the engine.
src=$(fetch libsdl2-image)
cmake_build sdl2_image "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
  -DJPEG_LIBRARY="$PREFIX/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$PREFIX/include"

src=$(fetch libsdl2-ttf)
cmake_build sdl2_ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFreetype_DIR="$PREFIX/lib/cmake/freetype"

src=$(fetch libsdl2-mixer)
cmake_build sdl2_mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

# libhangul: Debian's is a git snapshot without a configure script; its four
# sources build as they are. The keyboards are the built-in tables (no
# external keyboard files, so no expat) and no translations.
step libhangul && {
  src=$(fetch libhangul)
  log libhangul
  mkdir -p "$BUILD/libhangul" "$PREFIX/include/hangul-1.0" "$PREFIX/lib/pkgconfig"
  (
    cd "$BUILD/libhangul"
    : >config.h
    for f in hangulctype hangulinputcontext hangulkeyboard hanja; do
      emcc $CFLAGS_WASM -I. -I"$src/hangul" -DLIBHANGUL_DEFAULT_HANJA_DIC='"/dev/null"' \
        -DLIBHANGUL_DATA_DIR='"/dev/null"' -DLOCALEDIR='"/dev/null"' -DTOP_SRCDIR='"/dev/null"' \
        -c "$src/hangul/$f.c" -o "$f.o"
    done
    emar rcs "$PREFIX/lib/libhangul.a" ./*.o
    cp "$src/hangul/hangul.h" "$PREFIX/include/hangul-1.0/"
    printf '%s\n' "prefix=$PREFIX" 'Name: libhangul' 'Description: Hangul input library' \
      "Version: ${VERSION[libhangul]#*:}" 'Cflags: -I${prefix}/include/hangul-1.0' 'Libs: -L${prefix}/lib -lhangul' \
      >"$PREFIX/lib/pkgconfig/libhangul.pc"
  ) >"$BUILD/libhangul.log" 2>&1 || { tail -40 "$BUILD/libhangul.log" >&2; exit 1; }
  done_step libhangul
}

cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON

# SDL2_image, SDL2_ttf and SDL2_mixer write pkg-config files for shared builds
# only; the static ones name what they pull in.
step pkgconfig && {
  pc() { # pc NAME VERSION LIBS
    printf '%s\n' "prefix=$PREFIX" "Name: $1" "Description: $1 for wasm" "Version: $2" "Requires: sdl2" \
      'Cflags: -I${prefix}/include/SDL2' "Libs: -L\${prefix}/lib $3" >"$PREFIX/lib/pkgconfig/$1.pc"
  }
  pc SDL2_image "${VERSION[libsdl2-image]%%+*}" "-lSDL2_image -lpng16 -ljpeg -lz"
  pc SDL2_ttf "${VERSION[libsdl2-ttf]%%+*}" "-lSDL2_ttf -lfreetype -lz"
  pc SDL2_mixer "${VERSION[libsdl2-mixer]%%+*}" "-lSDL2_mixer"
  done_step pkgconfig
}

# nlohmann-json is header-only: the system's own headers serve the wasm build too.
rm -rf "$BUILD"
touch "$PREFIX/.done"
log "done"
echo "$PREFIX"

#!/usr/bin/env bash
# windows-qt.sh PREFIX [--configure-only]: builds Qt 6.4.2 for 64-bit Windows (qtbase,
# qtshadertools, qtmultimedia; shared, release) with Debian's mingw-w64 cross compiler from
# Debian bookworm's own source packages, and installs it into PREFIX. About an hour on two busy
# cores; scripts/windows.sh uses a cached build of the same when there is one.
# --configure-only stops once qtbase is configured (a check that sources and tools are right).
set -euo pipefail
prefix=$(realpath -m "$1")
configureOnly=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/windows/qt-source
jobs=${KOMBINATOR_JOBS:-2}
# The exact source versions the installed host Qt (moc, rcc, uic, qsb) has: a cross build needs both
# the same.
versions=(qt6-base=6.4.2+dfsg-10 qt6-shadertools=6.4.2-1 qt6-multimedia=6.4.2-5)
mirror=${KOMBINATOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
triplet=x86_64-w64-mingw32

mkdir -p "$work/lists/partial"
cd "$work"

# Sources through a list of our own, so the machine's apt lists stay as they are.
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" >sources.list
apt=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$work/lists")
if [ ! -d qt6-base-6.4.2+dfsg ] || [ ! -d qt6-shadertools-6.4.2 ] || [ ! -d qt6-multimedia-6.4.2 ]; then
  echo "== fetching ${versions[*]} from $mirror"
  apt-get -qq "${apt[@]}" update
  apt-get -qq "${apt[@]}" source "${versions[@]}" >/dev/null
fi
base=$work/qt6-base-6.4.2+dfsg

# Debian's tarball leaves out the Wintab headers the Windows platform plugin includes; Wine's
# development package has them (unpacked here, not installed) and wants three of its own macros.
wintab=$base/src/3rdparty/wintab
if [ ! -f "$wintab/wintab.h" ]; then
  if ! ls libwine-dev_*.deb >/dev/null 2>&1; then
    apt-get -qq download libwine-dev
  fi
  rm -rf wine && dpkg-deb -x libwine-dev_*.deb wine
  mkdir -p "$wintab"
  for header in wintab.h pktdef.h; do
    found=$(find wine -name "$header" -path '*windows*' | head -n 1)
    [ -n "$found" ] || { echo "windows-qt.sh: $header not found in libwine-dev" >&2; exit 1; }
    cp "$found" "$wintab/wine_$header"
    cat >"$wintab/$header" <<HEADER
// Wine's $header with the Wine macros it expects.
#pragma once
#include <windows.h>
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(func) func##W
# else
#  define WINELIB_NAME_AW(func) func##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
#include "wine_$header"
HEADER
  done
fi

cat >"$work/mingw-toolchain.cmake" <<TOOLCHAIN
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
echo "== qtbase"
cmake -S "$base" -B "$work/build-qtbase" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/mingw-toolchain.cmake" \
  "${host[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_pkg_config=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF >"$work/qtbase-configure.log"
if [ "$configureOnly" = --configure-only ]; then
  echo "windows-qt.sh: qtbase configured in $work/build-qtbase (stopping here as asked)"
  exit 0
fi
nice cmake --build "$work/build-qtbase" -j "$jobs"
cmake --install "$work/build-qtbase" >/dev/null

# The other modules build with the installed Qt's own toolchain file.
qtToolchain=(-DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix"
             -DCMAKE_BUILD_TYPE=Release "${host[@]}")
echo "== qtshadertools"
cmake -S "$work/qt6-shadertools-6.4.2" -B "$work/build-qtshadertools" -G Ninja "${qtToolchain[@]}" >/dev/null
nice cmake --build "$work/build-qtshadertools" -j "$jobs"
cmake --install "$work/build-qtshadertools" >/dev/null

# The multimedia find module asks for the Media Foundation libraries with capitals (Mf, Mfplat,
# ...) and eight headers in another letter case than mingw-w64 ships them: give it both.
echo "== qtmultimedia"
cased=$work/cased-include
mkdir -p "$cased"
for pair in Mferror.h:mferror.h Mfidl.h:mfidl.h Mfreadwrite.h:mfreadwrite.h Dbt.h:dbt.h InitGuid.h:initguid.h \
            Wmcodecdsp.h:wmcodecdsp.h Functiondiscoverykeys_devpkey.h:functiondiscoverykeys_devpkey.h; do
  ln -sf "/usr/$triplet/include/${pair#*:}" "$cased/${pair%%:*}"
done
ln -sf "$prefix/include/QtCore/QUrl" "$cased/QUrl.h"
lib=/usr/$triplet/lib
cmake -S "$work/qt6-multimedia-6.4.2" -B "$work/build-qtmultimedia" -G Ninja "${qtToolchain[@]}" \
  -DWMF_MF_LIBRARY="$lib/libmf.a" -DWMF_MFUUID_LIBRARY="$lib/libmfuuid.a" -DWMF_MFPLAT_LIBRARY="$lib/libmfplat.a" \
  -DWMF_MFCORE_LIBRARY="$lib/libmfcore.a" -DWMF_PROPSYS_LIBRARY="$lib/libpropsys.a" \
  -DCMAKE_CXX_FLAGS="-I$cased" >/dev/null
nice cmake --build "$work/build-qtmultimedia" -j "$jobs"
cmake --install "$work/build-qtmultimedia" >/dev/null
echo "windows-qt.sh: Qt for MinGW installed in $prefix"

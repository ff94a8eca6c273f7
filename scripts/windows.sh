#!/usr/bin/env bash
# windows.sh [--no-tests]: Kombinator for 64-bit Windows from one command. Installs what it needs
# from Debian's packages, takes the Qt built for MinGW from the cache (../shared/qt-mingw beside
# the clone, or KOMBINATOR_QT_MINGW_CACHE) or else builds it from Debian's source
# (scripts/windows-qt.sh, about an hour), cross-builds kombinator.exe, kombinator-cli.exe and the
# tests, packs build/windows/kombinator-VERSION-setup.exe with NSIS, then (unless --no-tests) runs
# the tests under wine and installs, starts and uninstalls the installer in a wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows
runTests=yes
[ "${1:-}" = --no-tests ] && runTests=no
began=$(date +%s)
cache=${KOMBINATOR_QT_MINGW_CACHE:-$root/../shared/qt-mingw/qt-6.4.2-mingw-w64-x86_64.tar.zst}
qt=$out/qt-mingw
# --qt-at-hand: says whether a Qt for MinGW is here (built or cached) without building anything.
if [ "${1:-}" = --qt-at-hand ]; then
  [ -f "$qt/.kombinator-qt" ] || [ -f "$cache" ]
  exit
fi

packages=(
  cmake ninja-build g++ ccache
  g++-mingw-w64-x86-64-posix nsis zstd imagemagick librsvg2-bin
  qt6-base-dev qt6-translations-l10n
  wine wine64 xvfb xauth xdotool openbox x11-apps fonts-liberation2 poppler-utils
)
# Building Qt from source needs the host's Qt tools of the same version and the source tools too.
if [ ! -f "$qt/.kombinator-qt" ] && [ ! -f "$cache" ]; then
  packages+=(qt6-shadertools-dev dpkg-dev debian-archive-keyring)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Qt for MinGW, once per build folder.
if [ ! -f "$qt/.kombinator-qt" ]; then
  rm -rf "$qt"
  mkdir -p "$out"
  if [ -f "$cache" ]; then
    echo "== Qt for MinGW from $cache"
    tar --zstd -xf "$cache" -C "$out"
  else
    echo "== Qt for MinGW from Debian's source (no cache at $cache): about an hour"
    scripts/windows-qt.sh "$qt"
  fi
  touch "$qt/.kombinator-qt"
fi
# Qt's Polish texts are the same files on every platform; beside the Qt, so the tests find them too.
mkdir -p "$qt/translations"
cp /usr/share/qt6/translations/qtbase_pl.qm "$qt/translations/"

# A throwaway wine prefix and home for every run, made before the build (test discovery runs the
# test programs); the build itself keeps the real home, where ccache keeps its cache.
export KOMBINATOR_QT_MINGW=$qt KOMBINATOR_WINE_ROOT=$out/wine
rm -rf "$KOMBINATOR_WINE_ROOT"
(source scripts/windows-env.sh)

echo "== cross build"
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
nice scripts/build.sh build/windows/build Release -DKOMBINATOR_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-toolchain.cmake" -DKOMBINATOR_QT_MINGW="$qt" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/wine-run.sh"
nice cmake --build "$out/build" --target installer >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")
setup=$out/kombinator-$version-setup.exe
cp "$out/build/kombinator-$version-setup.exe" "$setup"
echo "windows.sh: $setup ($(du -h "$setup" | cut -f1)), built in $(( $(date +%s) - began )) s"
[ $runTests = yes ] || exit 0

echo "== tests under wine"
if ! (cd "$out/build" && QT_QPA_PLATFORM=offscreen ctest --timeout 900 -j2 >ctest.log 2>&1); then
  cat "$out/build/ctest.log"
  exit 1
fi
grep -E 'tests passed|Skipped|\*\*\*' "$out/build/ctest.log" || true
echo "== the installer in a wine prefix"
bash tests/windows/installer_test.sh "$setup" "$out/screenshots"
echo "windows.sh: done in $(( $(date +%s) - began )) s"

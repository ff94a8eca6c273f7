# Sourced: wine for Kombinator's Windows builds and tests. A prefix and a home of their own under
# KOMBINATOR_WINE_ROOT (wine maps Documents and Desktop into $HOME), no menu entries written to the
# real desktop, no Mono or Gecko prompts, and the Qt (KOMBINATOR_QT_MINGW) and MinGW runtime DLLs
# on WINEPATH. Both default to their folders under build/windows.
kombinatorRoot=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export KOMBINATOR_WINE_ROOT=${KOMBINATOR_WINE_ROOT:-$kombinatorRoot/build/windows/wine}
export KOMBINATOR_QT_MINGW=${KOMBINATOR_QT_MINGW:-$kombinatorRoot/build/windows/qt-mingw}
export WINEPREFIX=$KOMBINATOR_WINE_ROOT/prefix
export HOME=$KOMBINATOR_WINE_ROOT/home
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export WINEARCH=win64
# Wine takes Windows paths here: Z: is the Linux root.
export WINEPATH="Z:$KOMBINATOR_QT_MINGW/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH="Z:$KOMBINATOR_QT_MINGW/plugins"
mkdir -p "$HOME"
# The first start makes the prefix (about half a minute); later ones find it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi

#!/usr/bin/env bash
# installer_test.sh SETUP.exe SCREENSHOTS: the Windows installer as a player meets it, in a
# throwaway wine prefix on a virtual screen: a silent install into a folder with a space and
# Polish letters, the program started through its desktop shortcut (a screenshot of its window,
# its start folder Documents\Kombinator seeded), then a silent uninstall that leaves nothing of
# the program behind and keeps the player's own folder.
# Its wine prefix is KOMBINATOR_WINE_ROOT/installer (scripts/windows-env.sh), made afresh.
set -euo pipefail
setup=$(realpath "$1")
shots=$(realpath -m "$2")
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)
export KOMBINATOR_WINE_ROOT=${KOMBINATOR_WINE_ROOT:-$here/../../build/windows/wine}/installer
rm -rf "$KOMBINATOR_WINE_ROOT"
# shellcheck source=../../scripts/windows-env.sh
source "$here/../../scripts/windows-env.sh"
# The installed program must find its own DLLs and plugins, not the build's.
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM

fail() { echo "installer_test: $*" >&2; exit 1; }

xvfbPid=""
openboxPid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$openboxPid" ] || kill "$openboxPid" 2>/dev/null || true
  [ -z "$xvfbPid" ] || kill "$xvfbPid" 2>/dev/null || true
}
trap cleanup EXIT
# A virtual screen of our own: Xvfb picks a free display and writes its number.
displayFile=$KOMBINATOR_WINE_ROOT/display
: >"$displayFile"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$displayFile" 2>/dev/null &
xvfbPid=$!
for _ in $(seq 100); do [ -s "$displayFile" ] && break; sleep 0.2; done
[ -s "$displayFile" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$displayFile")
openbox >/dev/null 2>&1 &
openboxPid=$!

# Spaces in the folder; Polish letters in names are the window tests' part (wine's start cannot
# follow a shortcut whose target has them: "Path not found").
folderWin='C:\Gry i programy\Kombinator'
# NSIS takes /D= only unquoted and last, as a player types it at a command prompt; wine would
# quote an argument with spaces, so the line goes through cmd as it is.
wine cmd /c "$(winepath -w "$setup") /S /D=$folderWin"
wineserver --wait
folder=$(winepath -u "$folderWin")
for f in bin/kombinator.exe bin/kombinator-cli.exe bin/Qt6Core.dll bin/Qt6PrintSupport.dll bin/qt.conf \
         bin/libstdc++-6.dll plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll \
         translations/qtbase_pl.qm share/kombinator/PX1.txt share/kombinator/Gong.wav Odinstaluj.exe; do
  [ -f "$folder/$f" ] || fail "not installed: $f"
done
windowsFolder() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
desktopDir=$(windowsFolder USERPROFILE)/Desktop
documentsDir=$(windowsFolder USERPROFILE)/Documents
startMenu="$(windowsFolder APPDATA)/Microsoft/Windows/Start Menu/Programs"
[ -f "$desktopDir/Kombinator.lnk" ] || fail "no desktop shortcut in $desktopDir"
[ -f "$startMenu/Kombinator.lnk" ] || fail "no Start menu shortcut in $startMenu"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kombinator' >/dev/null 2>&1 ||
  fail "no uninstall entry"
echo "installer_test: installed into $folderWin"

# Started as the player starts it: through the shortcut, from somewhere else.
(cd / && wine start /unix "$desktopDir/Kombinator.lnk")
window=""
for _ in $(seq 60); do
  window=$(xdotool search --name '^Kombinator' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 1
done
[ -n "$window" ] || fail "the program's window did not appear"
sleep 3
import -window root "$shots/installed-program.png"
echo "installer_test: window seen, screenshot $shots/installed-program.png"
for f in PX1.txt X1X2.txt PY1.txt Y1Y2.txt PYK.txt PYZ.txt PNR.txt Gong.wav; do
  [ -f "$documentsDir/Kombinator/$f" ] || fail "the start folder lacks $f"
done
ls "$documentsDir/Kombinator/przyklady/"*.kfp >/dev/null 2>&1 || fail "the start folder lacks the examples"
echo "player's own" >"$documentsDir/Kombinator/moj-system.txt"
wineserver -k
sleep 1

wine "$folder/Odinstaluj.exe" /S
wineserver --wait
sleep 2
wineserver --wait
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | head -n 5 | tr '\n' ' ')"
[ ! -e "$desktopDir/Kombinator.lnk" ] || fail "desktop shortcut left behind"
[ ! -e "$startMenu/Kombinator.lnk" ] || fail "Start menu shortcut left behind"
if wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kombinator' >/dev/null 2>&1; then
  fail "uninstall entry left behind"
fi
[ -f "$documentsDir/Kombinator/moj-system.txt" ] || fail "the player's folder was removed"
echo "installer_test: uninstalled, nothing left; the player's folder kept"

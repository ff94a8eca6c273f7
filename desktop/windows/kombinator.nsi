; Kombinator's installer for Windows. Installs for the current user without administrator rights
; (into %LOCALAPPDATA%\Programs\Kombinator unless /D= or the directory page says otherwise), puts
; shortcuts in the Start menu and on the desktop that start the program in the player's folder
; Documents\Kombinator, and registers an uninstaller that removes exactly what was installed.
; makensis -DVERSION=... -DSTAGE=... -DICON=... -DUNINSTALL_LIST=... -DOUTFILE=... kombinator.nsi
; Silent: kombinator-VERSION-setup.exe /S [/D=FOLDER] (/D last, unquoted, may hold spaces).

; A 64-bit installer for a 64-bit program (and wine64 runs it without a 32-bit wine).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kombinator"

Name "Kombinator ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kombinator"
InstallDirRegKey HKCU "Software\Kombinator" "InstallDir"
BrandingText "Kombinator ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\kombinator.exe"
!define MUI_FINISHPAGE_NOAUTOCLOSE

!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Kombinator"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu Kombinator"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "Kombinator developers"

Section "Kombinator"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\Odinstaluj.exe"

  ; The player's folder: the shortcuts start the program there, and the program seeds it with the
  ; offset files, the gong and the examples at every start, never replacing a file.
  CreateDirectory "$DOCUMENTS\Kombinator"
  SetOutPath "$DOCUMENTS\Kombinator"
  CreateShortCut "$SMPROGRAMS\Kombinator.lnk" "$INSTDIR\bin\kombinator.exe" "" "$INSTDIR\bin\kombinator.exe" 0
  CreateShortCut "$DESKTOP\Kombinator.lnk" "$INSTDIR\bin\kombinator.exe" "" "$INSTDIR\bin\kombinator.exe" 0

  WriteRegStr HKCU "Software\Kombinator" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kombinator"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kombinator developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\kombinator.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Odinstaluj.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Odinstaluj.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the installer put in place; the player's folder Documents\Kombinator, with the
; systems and profiles saved there, stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Kombinator.lnk"
  Delete "$DESKTOP\Kombinator.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\Odinstaluj.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Kombinator"
SectionEnd

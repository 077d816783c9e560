; The Windows installer: the program with its DLLs, data and fonts in Program Files, a Start-menu
; entry and an uninstaller that Windows lists under its apps. Made by makensis with
;   -DSTAGE=<the program's folder, as in the zip> -DOUTFILE=<installer> -DVERSION=<version>
; /S installs or uninstalls without a window (/D=<folder> picks the folder). The player's own
; files (%APPDATA%\Bastiron) stay when the game goes.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "x64.nsh"

Name "Bastiron"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Bastiron"
InstallDirRegKey HKLM "Software\Bastiron" "InstallFolder"
RequestExecutionLevel admin
BrandingText "Bastiron ${VERSION}"
Icon "${STAGE}\bastiron.ico"
UninstallIcon "${STAGE}\bastiron.ico"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Bastiron"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Bastiron"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Bastiron.lnk" "$INSTDIR\bastiron.exe" "" "$INSTDIR\bastiron.exe" 0
  WriteRegStr HKLM "Software\Bastiron" "InstallFolder" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Bastiron"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Bastiron developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bastiron.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Bastiron.lnk"
  ; Only what the installer put there and what the game makes beside it (the lock of the player's
  ; files and their temporaries, the settings where the folder was writable): a folder the
  ; player chose may hold other things.
  Delete "$INSTDIR\misc\.bastiron.lock"
  Delete "$INSTDIR\misc\.config.txt.*"
  Delete "$INSTDIR\misc\.settings.txt.*"
  Delete "$INSTDIR\misc\settings.txt"
  !include "${FILELIST}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Bastiron"
SectionEnd

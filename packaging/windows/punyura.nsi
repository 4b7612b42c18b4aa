; punyura.nsi -- the Windows installer: the game under Program Files, a Start-menu entry, an uninstaller that keeps the players' scores
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DSTAGE=<the unzipped folder> -DICON=<punyura.ico> -DOUTFILE=<punyura-setup.exe> punyura.nsi
;
; The scores live in each player's %LOCALAPPDATA%\punyura, which the game makes itself: neither
; the installer nor the uninstaller touches it.
Unicode true
Target amd64-unicode  ; a 64-bit installer, for a 64-bit game, writing the 64-bit registry view
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define APP "ぷにゅら砲"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\punyura"

Name "${APP}"
Caption "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\punyura"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${APP}"
VIAddVersionKey /LANG=1041 "FileDescription" "${APP} installer"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "2026 The ${APP} developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\punyura.exe"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\picture"
  File "${STAGE}\picture\*.png"
  SetOutPath "$INSTDIR\sound"
  File "${STAGE}\sound\*.*"
  SetOutPath "$INSTDIR\font"
  File "${STAGE}\font\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\punyura.exe" "" "$INSTDIR\punyura.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\punyura.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes; a folder with anything else in it stays.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}.lnk"
  Delete "$INSTDIR\punyura.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\picture\*.png"
  RMDir "$INSTDIR\picture"
  Delete "$INSTDIR\sound\*.ogg"
  Delete "$INSTDIR\sound\*.wav"
  RMDir "$INSTDIR\sound"
  Delete "$INSTDIR\font\punyura-gothic*.*"
  RMDir "$INSTDIR\font"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

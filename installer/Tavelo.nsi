; The Windows installer, TaveloSetup.exe: the program in Program Files, the
; screensaver where Windows lists screensavers, a Start-menu entry, and an
; uninstaller listed among the system's apps. /S installs and uninstalls
; silently. Made by the build with:
;   makensis -INPUTCHARSET UTF8 -DTAVELO_EXE=... -DTAVELO_SCR=... -DTAVELO_ICON=...
;            -DVERSION=1.0.0.1 -DOUTFILE=.../TaveloSetup.exe Tavelo.nsi
Unicode true
; A 64-bit installer, like the program: it sees the real System32 and the
; registry's 64-bit view, with no redirection to turn off.
Target amd64-unicode
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavelo"
; Where the program keeps its settings (the screensaver's among them).
!define SETTINGS_KEY "Software\アプリケーション ウィザードで生成されたローカル アプリケーション"

Name "Tavelo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tavelo"
Icon "${TAVELO_ICON}"
UninstallIcon "${TAVELO_ICON}"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductName" "Tavelo"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "Tavelo セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "Tavelo Project"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (C) 2026 Tavelo Project"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext all
  SetRegView 64
  SetOutPath "$INSTDIR"
  File "/oname=tavelo.exe" "${TAVELO_EXE}"
  File "/oname=tavelo.ico" "${TAVELO_ICON}"
  SetOutPath "$SYSDIR"
  File "/oname=tavelo.scr" "${TAVELO_SCR}"
  CreateShortcut "$SMPROGRAMS\Tavelo.lnk" "$INSTDIR\tavelo.exe" "" "$INSTDIR\tavelo.ico"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavelo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavelo.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavelo Project"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "$SYSDIR\tavelo.scr"
  Delete "$SMPROGRAMS\Tavelo.lnk"
  Delete "$INSTDIR\tavelo.exe"
  Delete "$INSTDIR\tavelo.ico"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The settings of the user who uninstalls; the key above them only if
  ; nothing else is kept there.
  DeleteRegKey HKCU "${SETTINGS_KEY}\Tavelo"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
SectionEnd

; Galewright's setup program for Windows. Built by scripts/make-setup, which
; defines VERSION, STAGE (the folder of everything that is installed), OUTFILE
; and LICENSE_FILE, and writes files.nsh (the install and removal lines of
; every file of STAGE except the settings files, which are handled below).
;
; It installs for the current user only and needs no administrator: the
; editor writes Width.set and Maps.ini beside itself, so it must live in a
; folder that the user can write.
;
; Command line, besides NSIS's own /S (silent) and /D=folder (last, unquoted):
;   /PATH       put the install folder on the user's PATH (galewright-deck)
;   /NODESKTOP  no desktop shortcut
; In the dialogs both are the components page's check boxes.

; The programs are 64-bit only, and so is the setup program (Wine without
; its 32-bit half runs it too).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include Sections.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include StrFunc.nsh
${StrStr}
${UnStrRep}

!define PRODUCT "Galewright"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Galewright"
!define PROGID "Galewright.Deck"
!define ENV_KEY "Environment"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Galewright"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ABORTWARNING
!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\galewright.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString SecMain ${LANG_SIMPCHINESE} "Galewright（必需）"
LangString SecMain ${LANG_ENGLISH} "Galewright (required)"
LangString SecDesktop ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString SecDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SecPath ${LANG_SIMPCHINESE} "将 galewright-deck 加入 PATH"
LangString SecPath ${LANG_ENGLISH} "Put galewright-deck on the PATH"
LangString DeckType ${LANG_SIMPCHINESE} "ATCF 资料文件"
LangString DeckType ${LANG_ENGLISH} "ATCF deck"
LangString PathTooLong ${LANG_SIMPCHINESE} "用户的 PATH 太长，安装程序无法安全地修改它；请手动把 $INSTDIR 加入 PATH。"
LangString PathTooLong ${LANG_ENGLISH} "The user's PATH is too long for the setup program to change it safely; add $INSTDIR to it by hand."
LangString KeptSettings ${LANG_SIMPCHINESE} "已修改的设置文件保留在 $INSTDIR 中。"
LangString KeptSettings ${LANG_ENGLISH} "Settings files that were changed are kept in $INSTDIR."

!include "files.nsh"

; The settings files the programs read beside themselves. A user may change
; them (the editor itself writes Width.set); the uninstaller keeps a changed
; one and removes one that is as installed.
!macro SettingsFiles DO
  !insertmacro ${DO} "Byte.set"
  !insertmacro ${DO} "Width.set"
  !insertmacro ${DO} "Method.set"
  !insertmacro ${DO} "Method.en.set"
  !insertmacro ${DO} "Atcf.set"
  !insertmacro ${DO} "Atcf.en.set"
  !insertmacro ${DO} "Track.set"
  !insertmacro ${DO} "Default.png"
!macroend

!macro InstallSetting NAME
  File "${STAGE}/${NAME}"
!macroend

; Leaves $0 "same" when $INSTDIR\NAME has the bytes it was installed with
; (a pristine copy is carried inside the uninstaller).
!macro RemoveSettingIfUnchanged NAME
  SetOutPath "$PLUGINSDIR\pristine"
  File "${STAGE}/${NAME}"
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    Push "$INSTDIR\${NAME}"
    Push "$PLUGINSDIR\pristine\${NAME}"
    Call un.SameBytes
    Pop $0
    ${If} $0 == "same"
      Delete "$INSTDIR\${NAME}"
    ${Else}
      StrCpy $9 "kept"
    ${EndIf}
  ${EndIf}
!macroend


Section "!$(SecMain)" SEC_MAIN
  SectionIn RO
  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  !insertmacro SettingsFiles InstallSetting
  File "/oname=LICENSE.txt" "${LICENSE_FILE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Galewright"
  CreateShortcut "$SMPROGRAMS\Galewright\Galewright.lnk" "$INSTDIR\galewright.exe"
  CreateShortcut "$SMPROGRAMS\Galewright\Uninstall Galewright.lnk" "$INSTDIR\uninstall.exe"

  ; "Open with" for .dat files, without taking the extension's default from
  ; whatever program owns it now.
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "$(DeckType)"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\galewright.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\galewright.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.dat\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\Applications\galewright.exe" "FriendlyAppName" "Galewright"
  WriteRegStr HKCU "Software\Classes\Applications\galewright.exe\SupportedTypes" ".dat" ""
  WriteRegStr HKCU "Software\Classes\Applications\galewright.exe\shell\open\command" "" '"$INSTDIR\galewright.exe" "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Galewright"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\galewright.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "$(SecDesktop)" SEC_DESKTOP
  CreateShortcut "$DESKTOP\Galewright.lnk" "$INSTDIR\galewright.exe"
SectionEnd

Section /o "$(SecPath)" SEC_PATH
  ReadRegStr $0 HKCU "${ENV_KEY}" "Path"
  ; NSIS strings hold NSIS_MAX_STRLEN characters: a longer PATH would come
  ; back cut, and writing it back would lose the rest of it.
  StrLen $1 $0
  ${If} $1 >= ${NSIS_MAX_STRLEN}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
    Return
  ${EndIf}
  ${StrStr} $2 ";$0;" ";$INSTDIR;"
  ${If} $2 == ""
    ${If} $0 == ""
      StrCpy $0 "$INSTDIR"
    ${Else}
      StrCpy $0 "$0;$INSTDIR"
    ${EndIf}
    WriteRegExpandStr HKCU "${ENV_KEY}" "Path" "$0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "AddedToPath" "$INSTDIR"
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
  ${EndIf}
SectionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PATH" $R1
  ${IfNot} ${Errors}
    SectionGetFlags ${SEC_PATH} $R2
    IntOp $R2 $R2 | ${SF_SELECTED}
    SectionSetFlags ${SEC_PATH} $R2
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NODESKTOP" $R1
  ${IfNot} ${Errors}
    SectionGetFlags ${SEC_DESKTOP} $R2
    IntOp $R2 $R2 & ~${SF_SELECTED}
    SectionSetFlags ${SEC_DESKTOP} $R2
  ${EndIf}
FunctionEnd

; Pops two file names, pushes "same" when their bytes are equal.
Function un.SameBytes
  Exch $R1 ; pristine
  Exch
  Exch $R0 ; installed
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  StrCpy $R5 "differ"
  ${GetSize} "$R0" "/S=0B /G=0" $R2 $R3 $R4
  ${GetSize} "$R1" "/S=0B /G=0" $R3 $R4 $R4
  ${If} $R2 == $R3
    FileOpen $R2 "$R0" r
    FileOpen $R3 "$R1" r
    StrCpy $R5 "same"
    ${Do}
      ClearErrors
      FileReadByte $R2 $R4
      ${If} ${Errors}
        ${Break}
      ${EndIf}
      FileReadByte $R3 $0
      ${If} $R4 != $0
        StrCpy $R5 "differ"
        ${Break}
      ${EndIf}
    ${Loop}
    FileClose $R2
    FileClose $R3
  ${EndIf}
  StrCpy $R0 $R5
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

Section "Uninstall"
  InitPluginsDir
  StrCpy $9 ""
  !insertmacro UninstallFiles
  !insertmacro SettingsFiles RemoveSettingIfUnchanged
  ; Maps.ini is the user's own list of maps: never installed, always kept.
  ${If} ${FileExists} "$INSTDIR\Maps.ini"
    StrCpy $9 "kept"
  ${EndIf}
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Galewright\Galewright.lnk"
  Delete "$SMPROGRAMS\Galewright\Uninstall Galewright.lnk"
  RMDir "$SMPROGRAMS\Galewright"
  Delete "$DESKTOP\Galewright.lnk"

  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegValue HKCU "Software\Classes\.dat\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.dat\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.dat"
  DeleteRegKey HKCU "Software\Classes\Applications\galewright.exe"

  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $1 != ""
    ReadRegStr $0 HKCU "${ENV_KEY}" "Path"
    StrLen $2 $0
    ${If} $2 < ${NSIS_MAX_STRLEN}
      ${UnStrRep} $0 ";$0;" ";$1;" ";"
      ; Strip the guard semicolons added above.
      StrCpy $0 $0 "" 1
      StrCpy $0 $0 -1
      ${If} $0 == ""
        DeleteRegValue HKCU "${ENV_KEY}" "Path"
      ${Else}
        WriteRegExpandStr HKCU "${ENV_KEY}" "Path" "$0"
      ${EndIf}
      SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
    ${EndIf}
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ${If} $9 == "kept"
    DetailPrint "$(KeptSettings)"
  ${EndIf}
SectionEnd

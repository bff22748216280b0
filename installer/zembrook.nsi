; The Windows installer: the programs, the table viewer and the user notes in one folder, a
; Start-menu shortcut for each check, for 设备表校核 and for the notes, and an uninstaller listed
; in Apps & features. Nothing is written anywhere else. Built by the `installer` target (cmake/WindowsInstaller.cmake), which
; defines STAGE (the installed files), CHECKS (the shortcuts), SCRIPTS (this folder), ICON,
; OUTFILE and VERSION.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all

; The version as the program's own version resource says it.
!getdllversion "${STAGE}/zembrook.exe" FILE_VERSION_
!if "${FILE_VERSION_1}.${FILE_VERSION_2}.${FILE_VERSION_3}.${FILE_VERSION_4}" != "${VERSION}"
  !error "zembrook.exe is version ${FILE_VERSION_1}.${FILE_VERSION_2}.${FILE_VERSION_3}.${FILE_VERSION_4}, not ${VERSION}"
!endif

!define PRODUCT "Zembrook"
!define PUBLISHER "Zembrook"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zembrook"
!define UNINSTALLER "uninstall.exe"
!define CREATE_NO_WINDOW 0x08000000

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} 安装"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"

; For the current user (no administrator needed; the default, also with /S) or for all users of
; the computer (/AllUsers, or the first page).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; An earlier installation's folder and mode, read from its uninstall key.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "$(^Caption) 需要管理员权限。"
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "$(^Caption) 至少需要 Power Users 权限。"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "你的帐户没有为本机所有用户安装 $(^Name) 的权限。"
!include MultiUser.nsh
!include MUI2.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!include LogicLib.nsh

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers to open 设备表校核, and the user notes.
!define MUI_FINISHPAGE_RUN "$INSTDIR\zembrook-schedule.exe"
!define MUI_FINISHPAGE_RUN_TEXT "打开 设备表校核"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "查看用户说明"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The uninstaller ends on a page that says it is done.
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "SimpChinese"

; The installed files, the same as in the zip.
!macro Files
  !insertmacro ${FILE_ACTION} "zembrook.exe"
  !insertmacro ${FILE_ACTION} "hesklor.dll"
  !insertmacro ${FILE_ACTION} "zembrook-check.exe"
  !insertmacro ${FILE_ACTION} "zembrook-schedule.exe"
  !insertmacro ${FILE_ACTION} "README.txt"
!macroend
!macro InstallFile NAME
  File "${STAGE}/${NAME}"
!macroend
!macro RemoveFile NAME
  Delete "$INSTDIR\${NAME}"
!macroend

; One Start-menu shortcut per check, named by its dialog's title (CHECKS lists them).
!macro CheckShortcut TITLE KEYWORD
  !if "${SHORTCUT_ACTION}" == "create"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${TITLE}.lnk" "$INSTDIR\zembrook.exe" "${KEYWORD}" \
      "$INSTDIR\zembrook.exe" 0 SW_SHOWNORMAL "" "按 GB 50189-2005 校核${TITLE}"
  !else
    Delete "$SMPROGRAMS\${PRODUCT}\${TITLE}.lnk"
  !endif
!macroend

; 设备表校核 and the user notes have shortcuts of their own.
!macro OtherShortcuts
  !if "${SHORTCUT_ACTION}" == "create"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\设备表校核.lnk" "$INSTDIR\zembrook-schedule.exe" "" \
      "$INSTDIR\zembrook-schedule.exe" 0 SW_SHOWNORMAL "" "按 GB 50189-2005 校核整张设备表（.xlsx、.csv）"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\用户说明.lnk" "$INSTDIR\README.txt" "" "" 0 SW_SHOWNORMAL "" \
      "Zembrook 用户说明"
  !else
    Delete "$SMPROGRAMS\${PRODUCT}\设备表校核.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\用户说明.lnk"
  !endif
!macroend

; The command that removes the uninstaller once it has ended (see the Uninstall section).
Var RemoveUninstaller

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  !define FILE_ACTION InstallFile
  !insertmacro Files
  !undef FILE_ACTION
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The shortcuts start in the program's folder.
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  !define SHORTCUT_ACTION create
  !include "${CHECKS}"
  !insertmacro OtherShortcuts
  !undef SHORTCUT_ACTION

  ; Apps & features. The uninstaller is told which installation it removes.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zembrook.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; The uninstaller runs in place (_?=, last): run as a copy of itself it would leave that copy
  ; in the temporary folder, to be deleted at the next restart.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode _?=$INSTDIR'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /$MultiUser.InstallMode /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Starts the command line $R0 in the temporary folder and goes on: no console window, and none
; of the console's settings written.
Function un.RunWithoutWindow
  System::Alloc 104 ; STARTUPINFOW, zeroed but for its size
  Pop $1
  System::Call '*$1(i 104)'
  System::Alloc 24 ; PROCESS_INFORMATION
  Pop $2
  System::Call "kernel32::CreateProcessW(p 0, w R0, p 0, p 0, i 0, i ${CREATE_NO_WINDOW}, p 0, w '$TEMP', p r1, p r2) i .r3"
  ${If} $3 <> 0
    System::Call '*$2(p .r4, p .r5)'
    System::Call 'kernel32::CloseHandle(p r4)'
    System::Call 'kernel32::CloseHandle(p r5)'
  ${EndIf}
  System::Free $1
  System::Free $2
FunctionEnd

Section "Uninstall"
  !define FILE_ACTION RemoveFile
  !insertmacro Files
  !undef FILE_ACTION

  !define SHORTCUT_ACTION remove
  !include "${CHECKS}"
  !insertmacro OtherShortcuts
  !undef SHORTCUT_ACTION
  RMDir "$SMPROGRAMS\${PRODUCT}"

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; Installed for the current user only, it may have been the only entry of the user's own list
  ; of installed programs and of the user's programs folder; they go when empty.
  StrCpy $R1 "$INSTDIR"
  ${If} $MultiUser.InstallMode == "CurrentUser"
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    GetKnownFolderPath $R1 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
    ${If} $R1 == ""
      StrCpy $R1 "$LOCALAPPDATA\Programs"
    ${EndIf}
  ${EndIf}

  ; Running from the folder it removes, the uninstaller cannot delete itself: a script in the
  ; temporary folder does once the uninstaller has ended, then deletes itself. Quiet, the
  ; uninstaller ends now; shown, it ends when its last page is closed, and the script starts then.
  SetAutoClose true
  GetTempFileName $R2
  Delete $R2
  StrCpy $R2 "$R2.cmd"
  File "/oname=$R2" "${SCRIPTS}/remove_uninstaller.cmd"
  StrCpy $RemoveUninstaller '"$SYSDIR\cmd.exe" /d /q /c ""$R2" "$INSTDIR\${UNINSTALLER}" "$INSTDIR" "$R1""'
  ${If} ${Silent}
    StrCpy $R0 $RemoveUninstaller
    Call un.RunWithoutWindow
  ${EndIf}
SectionEnd

Function un.onGUIEnd
  ${If} $RemoveUninstaller != ""
    StrCpy $R0 $RemoveUninstaller
    Call un.RunWithoutWindow
  ${EndIf}
FunctionEnd

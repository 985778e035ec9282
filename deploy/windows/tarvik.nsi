; The Windows installer of Tarvik (NSIS 3). tools/windows/make-installer.sh builds it and defines:
;   VERSION       the program's version, as CMake's project version ("5.01")
;   VERSION_QUAD  the same as four numbers for the file's version resource ("5.1.0.0")
;   STAGE         the program folder to install
;   FILE_LIST     an include with the uninstaller's Delete and RMDir lines for STAGE's files
;   OUT_FILE      the installer to write
;
; Per machine (Program Files\Tarvik, administrator rights) or per user
; (%LOCALAPPDATA%\Programs\Tarvik) is chosen on the first page; the installer starts without
; elevation and starts itself again elevated when "anyone who uses this computer" needs it.
; Command line: /S silent, /D=FOLDER (last) the folder, /ALLUSERS or /CURRENTUSER the mode
; (silent default: all users for an administrator, otherwise the current user; an existing
; installation keeps its mode and folder).
; The settings are the user's own (%APPDATA%\Tarvik, the installed mark beside the program);
; neither installing, updating nor uninstalling touches them, the projects or the reports.

Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!macro RequireDefine NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined: build the installer with tools/windows/make-installer.sh"
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine VERSION_QUAD
!insertmacro RequireDefine STAGE
!insertmacro RequireDefine FILE_LIST
!insertmacro RequireDefine OUT_FILE

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define PRODUCT "Tarvik"
!define PUBLISHER "Tarvik developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik"
!define APP_PATH_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\tarvik.exe"
!define PROJECT_EXTENSION ".tPRJ"
!define PROGID "Tarvik.Project"
!define UNINSTALLER "Uninstall.exe"
!define INSTALLED_MARK "tarvik-installed.txt"
!define SHCNE_ASSOCCHANGED 0x08000000
!define ERROR_ELEVATION_REQUIRED 740
!define ERROR_SHARING_VIOLATION 32

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

Var AllUsers           ; 1: per machine, 0: per user
Var ModeFromCommandLine
Var DirFromCommandLine ; /D= sets $INSTDIR before .onInit
Var IsAdmin
Var RadioAllUsers
Var RadioCurrentUser

!define MUI_ICON "tarvik.ico"
!define MUI_UNICON "tarvik.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvik.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- Mode and folder ----------------------------------------------------------------------------

; The shell folders and registry root (SHCTX) of the mode.
Function SetModeContext
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; The mode's context, and its folder unless one was given.
Function ApplyMode
  Call SetModeContext
  ${If} $DirFromCommandLine != ""
    Return
  ${EndIf}
  ; An existing installation of this mode is updated where it is.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${ElseIf} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  StrCpy $DirFromCommandLine $INSTDIR
  UserInfo::GetAccountType
  Pop $IsAdmin

  ${GetParameters} $R0
  StrCpy $ModeFromCommandLine ""
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $ModeFromCommandLine 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CURRENTUSER" $R1
  ${IfNot} ${Errors}
    StrCpy $ModeFromCommandLine 0
  ${EndIf}

  ${If} $ModeFromCommandLine != ""
    StrCpy $AllUsers $ModeFromCommandLine
  ${Else}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      StrCpy $AllUsers 1
    ${ElseIf} $1 != ""
      StrCpy $AllUsers 0
    ${ElseIf} $IsAdmin == "Admin"
      StrCpy $AllUsers 1
    ${Else}
      StrCpy $AllUsers 0
    ${EndIf}
  ${EndIf}

  ${If} ${Silent}
  ${AndIf} $AllUsers == 1
  ${AndIf} $IsAdmin != "Admin"
    ; Nobody can answer an elevation prompt in a silent install.
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
  Call ApplyMode
FunctionEnd

; The first page: for anyone who uses this computer, or only for me.
Function ModePage
  ; Started again elevated with the mode on its command line: the choice was made.
  ${If} $ModeFromCommandLine != ""
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Install ${PRODUCT} ${VERSION}" "Choose who may use ${PRODUCT} on this computer."
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 20u "${PRODUCT} measures stopping times with the ${PRODUCT} instrument and computes safety distances. Install it for:"
  Pop $0
  ${NSD_CreateRadioButton} 8u 28u 100% 12u "&Anyone who uses this computer (administrator rights needed)"
  Pop $RadioAllUsers
  ${NSD_CreateLabel} 20u 41u 100% 10u "Into $PROGRAMFILES64\${PRODUCT}."
  Pop $0
  ${NSD_CreateRadioButton} 8u 60u 100% 12u "Only for &me"
  Pop $RadioCurrentUser
  SetShellVarContext current
  ${NSD_CreateLabel} 20u 73u 100% 10u "Into $LOCALAPPDATA\Programs\${PRODUCT}, without administrator rights."
  Pop $0
  Call SetModeContext
  ${NSD_CreateLabel} 0 96u 100% 30u "Each user's settings, projects and reports are kept in that user's own folders; updating or removing ${PRODUCT} leaves them as they are."
  Pop $0
  ${If} $AllUsers == 1
    ${NSD_Check} $RadioAllUsers
  ${Else}
    ${NSD_Check} $RadioCurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $RadioAllUsers $0
  ${If} $0 == ${BST_CHECKED}
    ${If} $IsAdmin != "Admin"
      ; This installer again, elevated, for all users; this one ends.
      ClearErrors
      ExecShell "runas" "$EXEPATH" "/ALLUSERS"
      ${If} ${Errors}
        MessageBox MB_ICONEXCLAMATION|MB_OK "Installing for anyone who uses this computer needs administrator rights. Choose $\"Only for me$\", or start the installer again and allow it to make changes."
        Abort
      ${EndIf}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ApplyMode
FunctionEnd

; An installer elevated for all users would start the program as the administrator.
Function FinishPageShow
  ${If} $AllUsers == 1
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    ${NSD_Uncheck} $mui.FinishPage.Run
  ${EndIf}
FunctionEnd

; --- Installing ---------------------------------------------------------------------------------

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  ; An older version in this folder is removed first by its own uninstaller (which keeps the
  ; user's data), so that no file of it stays behind.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    DetailPrint "Removing the version installed before"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR' $0
    ${If} $0 != 0
      ; Tarvik is running (or the old version could not be removed): nothing is replaced.
      MessageBox MB_ICONSTOP|MB_OK "The ${PRODUCT} installed in $INSTDIR could not be replaced (error $0). Close ${PRODUCT} and start the installer again." /SD IDOK
      SetErrorLevel $0
      Abort
    ${EndIf}
    Delete "$INSTDIR\${UNINSTALLER}"
  ${EndIf}

  File /r "${STAGE}/*"
  ; An installed program keeps every user's settings in that user's own folder.
  File "/oname=${INSTALLED_MARK}" "../${INSTALLED_MARK}"
  File "tarvik.ico"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tarvik.exe" "" "$INSTDIR\tarvik.ico" 0

  ; Apps & features.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvik.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; "tarvik" from the Run box.
  WriteRegStr SHCTX "${APP_PATH_KEY}" "" "$INSTDIR\tarvik.exe"

  ; Project files open in Tarvik, with its icon.
  WriteRegStr SHCTX "Software\Classes\${PROJECT_EXTENSION}" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "${PRODUCT} project"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\tarvik.ico",0'
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tarvik.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section "Desktop icon" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\tarvik.exe" "" "$INSTDIR\tarvik.ico" 0
SectionEnd

; --- Uninstalling -------------------------------------------------------------------------------

Function un.onInit
  SetRegView 64
  UserInfo::GetAccountType
  Pop $IsAdmin
  ; Installed per machine when the machine's entry names this folder.
  StrCpy $AllUsers 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 1
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin != "Admin"
    ${If} ${Silent}
      SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    ; The uninstaller in the program folder again, elevated; this copy ends.
    ClearErrors
    ExecShell "runas" "$INSTDIR\${UNINSTALLER}"
    ${If} ${Errors}
      MessageBox MB_ICONEXCLAMATION|MB_OK "Removing ${PRODUCT} for all users needs administrator rights."
    ${EndIf}
    Quit
  ${EndIf}
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Call un.WaitUntilProgramsEnded
FunctionEnd

; A running program cannot be removed and would be left half: it is closed first (Windows
; refuses to open a running program's file for writing).
Function un.WaitUntilProgramsEnded
  ${Do}
    StrCpy $1 ""
    ${ForEach} $2 1 2 + 1
      ${If} $2 == 1
        StrCpy $3 "tarvik.exe"
      ${Else}
        StrCpy $3 "tarvik-cli.exe"
      ${EndIf}
      ${If} ${FileExists} "$INSTDIR\$3"
        ClearErrors
        FileOpen $0 "$INSTDIR\$3" a
        ${If} ${Errors}
          StrCpy $1 $3
        ${Else}
          FileClose $0
        ${EndIf}
      ${EndIf}
    ${Next}
    ${If} $1 == ""
      Return
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel ${ERROR_SHARING_VIOLATION}
      Quit
    ${EndIf}
    MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "${PRODUCT} is running ($1). Close it, then choose Retry." IDRETRY retry
    Quit
    retry:
  ${Loop}
FunctionEnd

; Only what the installer put there is removed, file by file: a folder the user chose may hold
; other files, and the user's settings, projects and reports lie elsewhere.
Section "Uninstall"
  !include "${FILE_LIST}"
  Delete "$INSTDIR\${INSTALLED_MARK}"
  Delete "$INSTDIR\tarvik.ico"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"

  ; The file type, where it is still Tarvik's.
  ReadRegStr $0 SHCTX "Software\Classes\${PROJECT_EXTENSION}" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\${PROJECT_EXTENSION}" ""
    DeleteRegKey /ifempty SHCTX "Software\Classes\${PROJECT_EXTENSION}"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegKey SHCTX "${APP_PATH_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

; The Windows installer of the viewer (makensis, from scripts/windows/build.sh), in Chinese.
; It installs the packed folder for the current user (no administrator rights; the default) or,
; chosen on its second page or with /AllUsers, for every user of the PC; makes the Start-menu
; entries (the viewer, the guide, uninstall), the entry in the list of installed programs, and the
; file type of records (*.QTA), so that a double-click on a record opens it in the viewer.
; The uninstaller removes exactly the files and keys the installer made; the user's settings (the
; lab's report settings, the report-number counter, the recent records) stay unless the user asks,
; or, silently, unless /RemoveSettings is given.
;
; Defines from build.sh: DEFINES (the build's installer-defines.nsh: VERSION, PRODUCT, PUBLISHER,
; ICON), FILES (the packed folder's files and folders, an include of File and Delete lines) and
; OUTFILE.

!include "${DEFINES}"
; A 64-bit installer for the 64-bit programs: no registry or folder redirection.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh

!define APP_KEY "QTAViewer"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
!define PROGID "QTAViewer.Record"
!define CLASSES "Software\Classes"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${PUBLISHER}"

Var AllUsers
Var ScopePage
Var JustMe
Var Everyone

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
Page custom ScopePageShow ScopePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\qta-viewer.exe"
!define MUI_FINISHPAGE_RUN_TEXT "启动${PRODUCT}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; UseScope: the folders, Start menu and registry root of the chosen scope ($AllUsers).
!macro UseScope
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Function DefaultFolder
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
  ${EndIf}
FunctionEnd

; IsAdministrator: $0 is 1 when the installer runs with administrator rights.
Function IsAdministrator
  StrCpy $0 0
  System::Call 'shell32::IsUserAnAdmin() i .r1'
  ${If} $1 <> 0
    StrCpy $0 1
  ${EndIf}
FunctionEnd

Function .onInit
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    Call IsAdministrator
    ${If} $0 == 0
      MessageBox MB_ICONSTOP "为所有用户安装需要管理员权限：请以管理员身份运行安装程序。" /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  !insertmacro UseScope
  Call DefaultFolder
FunctionEnd

Function ScopePageShow
  !insertmacro MUI_HEADER_TEXT "安装范围" "选择为谁安装${PRODUCT}。"
  nsDialogs::Create 1018
  Pop $ScopePage
  ${NSD_CreateRadioButton} 0 10u 100% 12u "只为我安装（不需要管理员权限）"
  Pop $JustMe
  ${NSD_CreateRadioButton} 0 30u 100% 12u "为这台电脑的所有用户安装（需要以管理员身份运行安装程序）"
  Pop $Everyone
  ${If} $AllUsers == 1
    ${NSD_Check} $Everyone
  ${Else}
    ${NSD_Check} $JustMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $Everyone $R0
  ${If} $R0 == ${BST_CHECKED}
    Call IsAdministrator
    ${If} $0 == 0
      MessageBox MB_ICONEXCLAMATION "没有管理员权限，不能为所有用户安装。请右键单击安装程序，选择“以管理员身份运行”；或选择“只为我安装”。"
      Abort
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  !insertmacro UseScope
  Call DefaultFolder
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  !define INSTALL_FILES
  !include "${FILES}"
  !undef INSTALL_FILES
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ${If} $AllUsers == 1
    StrCpy $R0 "/AllUsers"
  ${Else}
    StrCpy $R0 "/CurrentUser"
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\qta-viewer.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" $R0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" $R0 /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; The record file type: the viewer opens it, Explorer shows it with the record icon, and "Open
  ; with" lists the viewer.
  WriteRegStr SHCTX "${CLASSES}\.QTA" "" "${PROGID}"
  WriteRegStr SHCTX "${CLASSES}\.QTA\OpenWithProgids" "${PROGID}" ""
  WriteRegStr SHCTX "${CLASSES}\${PROGID}" "" "QTA-50 时效记录"
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\qta-viewer.exe",1'
  WriteRegStr SHCTX "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\qta-viewer.exe" "%1"'
  WriteRegStr SHCTX "${CLASSES}\Applications\qta-viewer.exe" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr SHCTX "${CLASSES}\Applications\qta-viewer.exe\SupportedTypes" ".QTA" ""
  WriteRegStr SHCTX "${CLASSES}\Applications\qta-viewer.exe\shell\open\command" "" '"$INSTDIR\qta-viewer.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\${PRODUCT}.lnk" "$INSTDIR\qta-viewer.exe"
  CreateShortcut "${MENU_FOLDER}\使用说明.lnk" "$INSTDIR\Hint_Help50.pdf"
  CreateShortcut "${MENU_FOLDER}\卸载${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"
SectionEnd

; The uninstaller finds its scope from the entry that names its folder, so that it also works when
; started without the option its entry gives.
Function un.onInit
  StrCpy $AllUsers 0
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    Call un.IsAdministrator
    ${If} $0 == 0
      MessageBox MB_ICONSTOP "${PRODUCT}是为所有用户安装的，卸载需要管理员权限：请以管理员身份运行。" /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  !insertmacro UseScope
FunctionEnd

Function un.IsAdministrator
  StrCpy $0 0
  System::Call 'shell32::IsUserAnAdmin() i .r1'
  ${If} $1 <> 0
    StrCpy $0 1
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !define UNINSTALL_FILES
  !include "${FILES}"
  !undef UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${MENU_FOLDER}\${PRODUCT}.lnk"
  Delete "${MENU_FOLDER}\使用说明.lnk"
  Delete "${MENU_FOLDER}\卸载${PRODUCT}.lnk"
  RMDir "${MENU_FOLDER}"

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${CLASSES}\${PROGID}"
  DeleteRegKey SHCTX "${CLASSES}\Applications\qta-viewer.exe"
  DeleteRegValue SHCTX "${CLASSES}\.QTA\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "${CLASSES}\.QTA\OpenWithProgids"
  ReadRegStr $R0 SHCTX "${CLASSES}\.QTA" ""
  ${If} $R0 == "${PROGID}"
    DeleteRegValue SHCTX "${CLASSES}\.QTA" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "${CLASSES}\.QTA"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  ; The settings are the user's own, wherever the program was installed.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/RemoveSettings" $R1
  ${If} ${Errors}
    StrCpy $R2 0
    ${IfNot} ${Silent}
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "是否同时删除本程序的设置（报告设置、报告编号计数器、最近打开的记录）？$\r$\n选“否”则保留，重新安装后仍可使用。" IDNO keep
      StrCpy $R2 1
      keep:
    ${EndIf}
  ${Else}
    StrCpy $R2 1
  ${EndIf}
  ${If} $R2 == 1
    SetShellVarContext current
    RMDir /r "$APPDATA\qta"
    RMDir /r "$LOCALAPPDATA\qta"
    !insertmacro UseScope
  ${EndIf}
SectionEnd

; The Windows installer of Tessara, one per architecture (Debian's nsis builds it):
;   makensis -DVERSION=1.0 -DARCH=win64|win32 -DSTAGE=<folder> -DFILE_LIST=<file.nsh>
;            -DICON=<tessara.ico> -DOUTFILE=<setup.exe> tessara.nsi
; STAGE holds what the zip holds: the programs, the documents, the examples and the licences;
; FILE_LIST the uninstaller's Delete and RMDir lines for them.
; With administrator rights it installs for all users into Program Files, otherwise for the user
; alone; /S installs and uninstalls silently. The uninstaller removes what was installed and
; leaves the user's settings (HKCU\SOFTWARE\Zembo.Ruel\Tessara) and files.
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT Tessara
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessara"
!define HEB_CLASS Tessara.heb
!define WIF_CLASS Tessara.wif

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR Tessara
; The uninstaller finds the mode the installer used by where it wrote the uninstall entry.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME UninstallString
!if "${ARCH}" == win64
  !define MULTIUSER_USE_PROGRAMFILES64
  !define BITS 64
!else
  !define BITS 32
!endif
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION} (${BITS}-bit)"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tessara.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE SimpChinese

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} FileDescription "${PRODUCT} ${VERSION} (${BITS}-bit) setup"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} LegalCopyright "GNU GPL version 3 or later"

Function .onInit
  !if ${BITS} == 64
    ${IfNot} ${RunningX64}
      MessageBox MB_ICONSTOP "64 位的 Tessara 需要 64 位的 Windows。请使用 32 位的安装程序（win32）。" /SD IDOK
      Abort
    ${EndIf}
    SetRegView 64
  !endif
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !if ${BITS} == 64
    SetRegView 64
  !endif
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The classes of the files the editor opens: Tessara.heb is the program files' own type with the
; application icon, Tessara.wif an "打开方式" choice for WIF drafts.
!macro WriteClass CLASS DESCRIPTION
  WriteRegStr SHCTX "Software\Classes\${CLASS}" "" "${DESCRIPTION}"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\DefaultIcon" "" '"$INSTDIR\tessara.exe",0'
  WriteRegStr SHCTX "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\tessara.exe" "%1"'
!macroend

Section
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  !insertmacro WriteClass ${HEB_CLASS} "Tessara 纹版程序"
  WriteRegStr SHCTX "Software\Classes\.heb" "" ${HEB_CLASS}
  WriteRegStr SHCTX "Software\Classes\.heb\OpenWithProgids" ${HEB_CLASS} ""
  !insertmacro WriteClass ${WIF_CLASS} "WIF 织物设计"
  WriteRegStr SHCTX "Software\Classes\.wif\OpenWithProgids" ${WIF_CLASS} ""
  WriteRegStr SHCTX "Software\Classes\Applications\tessara.exe\SupportedTypes" .heb ""
  WriteRegStr SHCTX "Software\Classes\Applications\tessara.exe\SupportedTypes" .wif ""
  ; Explorer shows the new icon and the new choice at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  CreateShortcut "$SMPROGRAMS\Tessara.lnk" "$INSTDIR\tessara.exe"

  ; Apps & Features
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${PRODUCT} ${VERSION} (${BITS}-bit)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon '"$INSTDIR\tessara.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section Uninstall
  Delete "$SMPROGRAMS\Tessara.lnk"
  ; Only what the installer wrote: a .heb taken over since by another program stays with it.
  ReadRegStr $0 SHCTX "Software\Classes\.heb" ""
  StrCmp $0 ${HEB_CLASS} 0 +2
    DeleteRegKey SHCTX "Software\Classes\.heb"
  DeleteRegValue SHCTX "Software\Classes\.heb\OpenWithProgids" ${HEB_CLASS}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.heb\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.heb"
  DeleteRegValue SHCTX "Software\Classes\.wif\OpenWithProgids" ${WIF_CLASS}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.wif\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.wif"
  DeleteRegKey SHCTX "Software\Classes\${HEB_CLASS}"
  DeleteRegKey SHCTX "Software\Classes\${WIF_CLASS}"
  DeleteRegKey SHCTX "Software\Classes\Applications\tessara.exe"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  !include "${FILE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd

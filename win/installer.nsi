; The installer of the Windows program: for the user alone (no administrator), into
; %LOCALAPPDATA%\Programs\Tarvel, a Start-menu shortcut that starts in the folder holding txt\, an
; uninstaller, and an entry in the installed programs.
;   makensis -DVERSION=1.2.0 -DSTAGE=folder -DOUTFILE=setup.exe installer.nsi
Target amd64-unicode ; tarvel.exe is a 64-bit program, and so the installer can run where only 64-bit Wine is
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "ТАРВЕЛЬ"
!define SHORTCUT "ТАРВЕЛЬ_1.2" ; the window's own caption, as the user knows the program
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarvel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка калькулятора сахарной браги и сусла"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "Tarvel developers"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Tarvel developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvel.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section
    SetOutPath "$INSTDIR\txt"
    File "${STAGE}\txt\plotnost.txt"
    File "${STAGE}\txt\vessah.txt"
    File "${STAGE}\txt\voda.txt"
    ; The program reads txt\ from its working folder: the shortcut starts it in $INSTDIR.
    SetOutPath "$INSTDIR"
    File "${STAGE}\tarvel.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\FONTS-LICENSE.txt"
    File "${STAGE}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\tarvel.exe" "" "$INSTDIR\tarvel.exe" 0 SW_SHOWNORMAL "" \
        "Калькулятор сахарной браги и сусла"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME} ${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tarvel developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvel.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    Delete "$INSTDIR\txt\plotnost.txt"
    Delete "$INSTDIR\txt\vessah.txt"
    Delete "$INSTDIR\txt\voda.txt"
    RMDir "$INSTDIR\txt"
    Delete "$INSTDIR\tarvel.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\FONTS-LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; The installer of the Windows program: for the user alone (no administrator), into
; %LOCALAPPDATA%\Programs\Tarvel, a Start-menu shortcut that starts in the folder holding txt\, an
; uninstaller, and an entry in the installed programs. It carries both programs and installs the one
; this Windows runs best: the 64-bit tarvel.exe where Windows runs x64 programs, the 32-bit one elsewhere.
;   makensis -DVERSION=1.2.0 -DSTAGE_X64=folder -DSTAGE_X86=folder -DOUTFILE=setup.exe -DICON=tarvel.ico
;            -DCAPTION_NSH=caption.nsh -DSIZE_KB=n installer.nsi
Target x86-unicode ; a 32-bit installer starts on every Windows, 32-bit ones included
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "ТАРВЕЛЬ"
!include "${CAPTION_NSH}" ; SHORTCUT: the window's own caption (WindowCaption in the core), as the user knows the program
!define WINDOW_CLASS "FormTarvel" ; the program's window, found while it runs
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
!include "LogicLib.nsh"
!include "WinVer.nsh"
!include "WinMessages.nsh"
!include "x64.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvel.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

!define TOO_OLD "${NAME} работает в Windows 7 с пакетом обновления 1 (SP1) и в более новых. На этом компьютере Windows старше: установите пакет обновления 1 или более новую Windows и запустите установку снова."

; A running tarvel.exe holds its file: its window is asked to close (a silent run closes it without
; asking), and the process is waited for. $R0 window, $R1 process, $R2 what it answered.
!macro CloseRunningProgram DOING
    FindWindow $R0 "${WINDOW_CLASS}"
    ${If} $R0 <> 0
    ${AndIfNot} ${Silent}
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "${SHORTCUT} сейчас открыт. Нажмите «ОК», чтобы закрыть его и продолжить ${DOING}, или «Отмена», чтобы прервать ${DOING}." IDOK +2
        Abort
    ${EndIf}
    ${DoWhile} $R0 <> 0
        System::Call "user32::GetWindowThreadProcessId(p $R0, *i 0 r2)"
        System::Call "kernel32::OpenProcess(i 0x00100000, i 0, i r2) p.R1" ; SYNCHRONIZE
        SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        ${If} $R1 P<> 0
            System::Call "kernel32::WaitForSingleObject(p R1, i 10000) i.R2"
            System::Call "kernel32::CloseHandle(p R1)"
        ${EndIf}
        FindWindow $R2 "${WINDOW_CLASS}"
        ${If} $R2 = $R0
            MessageBox MB_OK|MB_ICONSTOP "${SHORTCUT} не закрылся. Закройте его окно и запустите ${DOING} снова." /SD IDOK
            Abort
        ${EndIf}
        StrCpy $R0 $R2
    ${Loop}
!macroend

Var Program ; x64 or x86: which tarvel.exe this Windows is given

Function .onInit
    ; tarvel.exe needs Windows 7 with its first service pack; on older Windows it would be installed and not run.
    StrCpy $0 "old"
    ${If} ${AtLeastWin8}
        StrCpy $0 ""
    ${ElseIf} ${AtLeastWin7}
    ${AndIf} ${AtLeastServicePack} 1
        StrCpy $0 ""
    ${EndIf}
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONSTOP "${TOO_OLD}" /SD IDOK
        Abort
    ${EndIf}
    !insertmacro CloseRunningProgram "установку"
    ; x64 on 64-bit Windows, and on Windows 11 on ARM, which emulates x64 programs; Windows 10 on ARM
    ; emulates x86 programs only.
    StrCpy $Program "x86"
    ${If} ${IsNativeAMD64}
        StrCpy $Program "x64"
    ${ElseIf} ${IsNativeARM64}
    ${AndIf} ${AtLeastBuild} 22000
        StrCpy $Program "x64"
    ${EndIf}
FunctionEnd

Function un.onInit
    !insertmacro CloseRunningProgram "удаление"
FunctionEnd

Section
    SetOutPath "$INSTDIR\txt"
    File "${STAGE_X64}\txt\plotnost.txt"
    File "${STAGE_X64}\txt\vessah.txt"
    File "${STAGE_X64}\txt\voda.txt"
    ; The program reads txt\ from its working folder: the shortcut starts it in $INSTDIR. Either program
    ; has the same name, so that one installed over the other (after a move to 64-bit Windows) replaces it.
    SetOutPath "$INSTDIR"
    ${If} $Program == "x64"
        File "${STAGE_X64}\tarvel.exe"
    ${Else}
        File "${STAGE_X86}\tarvel.exe"
    ${EndIf}
    File "${STAGE_X64}\LICENSE.txt"
    File "${STAGE_X64}\FONTS-LICENSE.txt"
    File "${STAGE_X64}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\${NAME}.lnk" ; where version 1.2.0 before this one put its shortcut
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
    ; The program first: while another program holds it, everything stays, the entry with it, to be
    ; removed once it is free.
    ClearErrors
    Delete "$INSTDIR\tarvel.exe"
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Не удалось удалить $INSTDIR\tarvel.exe: он ещё работает или открыт другой программой. Закройте его и запустите удаление снова." /SD IDOK
        Abort
    ${EndIf}
    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    Delete "$INSTDIR\txt\plotnost.txt"
    Delete "$INSTDIR\txt\vessah.txt"
    Delete "$INSTDIR\txt\voda.txt"
    RMDir "$INSTDIR\txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\FONTS-LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

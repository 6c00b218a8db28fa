; The voltrix installer for 64-bit Windows. Built by `make windows-package`:
;   makensis -DVERSION=x.y.z -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe> voltrix.nsi
; /S installs silently; /ADDTOPATH (or the "Add to PATH" box) adds the
; program folder to the user's PATH; /ASSOCIATE (or the "Open code files"
; box) opens .hex, .s19 and .mot files in the window. The uninstaller
; removes everything the installer added, and nothing else.
; A 64-bit installer for the 64-bit program: it runs where the program
; does, Wine without its 32-bit half included.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\voltrix"
!define MENU_FOLDER "$SMPROGRAMS\voltrix"
!define PROMPT_LINK "${MENU_FOLDER}\voltrix command prompt.lnk"
!define WINDOW_LINK "${MENU_FOLDER}\voltrix.lnk"
!define PROG_ID "voltrix.CodeFile"
!define README_LINK "${MENU_FOLDER}\voltrix README.lnk"

Name "voltrix ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\voltrix"
RequestExecutionLevel admin
ShowInstDetails show

!define MUI_FINISHPAGE_TITLE "voltrix is installed"
!define MUI_FINISHPAGE_TEXT "voltrix does not include the InpOut port driver, which has its own licence.$\r$\n$\r$\nTo use a real board, get inpoutx64.dll from the InpOut32/InpOutx64 distribution, put it in $INSTDIR (beside voltrix-cli.exe), and run voltrix-cli once as administrator so it installs its driver.$\r$\n$\r$\nThe virtual board (--board virtual) needs no driver."
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README-Windows.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the README"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "voltrix" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "${STAGE}\voltrix.exe"
    File "${STAGE}\voltrix5.html"
    File "${STAGE}\init.wav"
    File "${STAGE}\done.wav"
    File "${STAGE}\slide.wav"
    File "${STAGE}\ok.wav"
    File "${STAGE}\error.wav"
    File "${STAGE}\voltrix-cli.exe"
    File "${STAGE}\README-Windows.txt"
    File "${STAGE}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The prompt opens in the program's folder (the shortcut's working
    ; folder is the output path set above).
    SetShellVarContext all
    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${WINDOW_LINK}" "$INSTDIR\voltrix.exe"
    CreateShortcut "${PROMPT_LINK}" "$SYSDIR\cmd.exe" '/k "voltrix-cli.exe" --version' "$INSTDIR\voltrix-cli.exe" 0
    CreateShortcut "${README_LINK}" "$INSTDIR\README-Windows.txt"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "voltrix ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "voltrix"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    DetailPrint "voltrix does not include inpoutx64.dll: put it in $INSTDIR for a real board"
SectionEnd

Section /o "Add to PATH" SecPath
    ReadRegStr $0 HKCU "Environment" "Path"
    Push $0
    Call WithoutProgramFolder
    Pop $0
    ${If} $0 == ""
        WriteRegExpandStr HKCU "Environment" "Path" "$INSTDIR"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" "$0;$INSTDIR"
    ${EndIf}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
SectionEnd

; Each extension remembers the program that opened it before, so the
; uninstaller can give it back.
!macro ASSOCIATE ext
    ReadRegStr $0 HKLM "Software\Classes\${ext}" ""
    ${If} $0 != "${PROG_ID}"
        WriteRegStr HKLM "${UNINSTALL_KEY}" "Before${ext}" $0
    ${EndIf}
    WriteRegStr HKLM "Software\Classes\${ext}" "" "${PROG_ID}"
    WriteRegStr HKLM "Software\Classes\${ext}\OpenWithProgids" "${PROG_ID}" ""
!macroend

!macro UNASSOCIATE ext
    ReadRegStr $0 HKLM "Software\Classes\${ext}" ""
    ${If} $0 == "${PROG_ID}"
        ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "Before${ext}"
        ${If} $1 == ""
            DeleteRegValue HKLM "Software\Classes\${ext}" ""
        ${Else}
            WriteRegStr HKLM "Software\Classes\${ext}" "" $1
        ${EndIf}
    ${EndIf}
    DeleteRegValue HKLM "Software\Classes\${ext}\OpenWithProgids" "${PROG_ID}"
    DeleteRegKey /ifempty HKLM "Software\Classes\${ext}\OpenWithProgids"
    DeleteRegKey /ifempty HKLM "Software\Classes\${ext}"
!macroend

Section /o "Open code files (.hex, .s19, .mot) in voltrix" SecAssociate
    WriteRegStr HKLM "Software\Classes\${PROG_ID}" "" "Code file for voltrix"
    WriteRegStr HKLM "Software\Classes\${PROG_ID}\DefaultIcon" "" "$INSTDIR\voltrix.exe,0"
    WriteRegStr HKLM "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\voltrix.exe" "%1"'
    !insertmacro ASSOCIATE ".hex"
    !insertmacro ASSOCIATE ".s19"
    !insertmacro ASSOCIATE ".mot"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "Associated" 1
SectionEnd

LangString DESC_SecProgram ${LANG_ENGLISH} "The window voltrix.exe with its help and sounds, voltrix-cli.exe, the README and licence, and the Start-menu entries."
LangString DESC_SecAssociate ${LANG_ENGLISH} "Open .hex, .s19 and .mot files in the voltrix window when you double-click them."
LangString DESC_SecPath ${LANG_ENGLISH} "Add the program folder to your PATH, so voltrix-cli runs from any command prompt."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} $(DESC_SecProgram)
    !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} $(DESC_SecPath)
    !insertmacro MUI_DESCRIPTION_TEXT ${SecAssociate} $(DESC_SecAssociate)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    SetRegView 64
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ADDTOPATH" $R1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecPath} ${SF_SELECTED}
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/ASSOCIATE" $R1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecAssociate} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; PATH text (on the stack) without any entry naming $INSTDIR; entries are
; compared without regard to case, as Windows compares folder names.
!macro WITHOUT_PROGRAM_FOLDER un
Function ${un}WithoutProgramFolder
    Exch $0 ; the PATH text
    Push $1 ; what is kept
    Push $2 ; position
    Push $3 ; one character, then one entry
    StrCpy $1 ""
    ${DoWhile} $0 != ""
        StrCpy $2 0
        ${Do}
            StrCpy $3 $0 1 $2
            ${If} $3 == ""
            ${OrIf} $3 == ";"
                ${Break}
            ${EndIf}
            IntOp $2 $2 + 1
        ${Loop}
        StrCpy $3 $0 $2
        IntOp $2 $2 + 1
        StrCpy $0 $0 "" $2
        ${If} $3 != ""
        ${AndIf} $3 != "$INSTDIR"
        ${AndIf} $3 != "$INSTDIR\"
            ${If} $1 == ""
                StrCpy $1 $3
            ${Else}
                StrCpy $1 "$1;$3"
            ${EndIf}
        ${EndIf}
    ${Loop}
    StrCpy $0 $1
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro WITHOUT_PROGRAM_FOLDER ""
!insertmacro WITHOUT_PROGRAM_FOLDER "un."

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Uninstall"
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $0 == 1
        ReadRegStr $1 HKCU "Environment" "Path"
        Push $1
        Call un.WithoutProgramFolder
        Pop $1
        ${If} $1 == ""
            DeleteRegValue HKCU "Environment" "Path"
        ${Else}
            WriteRegExpandStr HKCU "Environment" "Path" $1
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=2000
    ${EndIf}

    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "Associated"
    ${If} $0 == 1
        !insertmacro UNASSOCIATE ".hex"
        !insertmacro UNASSOCIATE ".s19"
        !insertmacro UNASSOCIATE ".mot"
        DeleteRegKey HKLM "Software\Classes\${PROG_ID}"
    ${EndIf}

    SetShellVarContext all
    Delete "${WINDOW_LINK}"
    Delete "${PROMPT_LINK}"
    Delete "${README_LINK}"
    RMDir "${MENU_FOLDER}"

    Delete "$INSTDIR\voltrix.exe"
    Delete "$INSTDIR\voltrix5.html"
    Delete "$INSTDIR\init.wav"
    Delete "$INSTDIR\done.wav"
    Delete "$INSTDIR\slide.wav"
    Delete "$INSTDIR\ok.wav"
    Delete "$INSTDIR\error.wav"
    Delete "$INSTDIR\voltrix-cli.exe"
    Delete "$INSTDIR\README-Windows.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: a DLL or a file the user put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

# Checks a Windows module: its only export is clap_entry, and it imports only
# DLLs that every 64-bit Windows ships (a statically linked build needs no
# MinGW runtime DLL beside it).
#
#   cmake -DMODULE=<path to Quillane.clap> -DOBJDUMP=<x86_64-w64-mingw32-objdump>
#         -P cmake/CheckWindowsModule.cmake
cmake_minimum_required(VERSION 3.22)

foreach(var MODULE OBJDUMP)
    if(NOT ${var})
        message(FATAL_ERROR "CheckWindowsModule: set -D${var}=...")
    endif()
endforeach()

execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}"
    OUTPUT_VARIABLE headers RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "CheckWindowsModule: ${OBJDUMP} -p ${MODULE} failed: ${errors}")
endif()

# Exported names are listed under "[Ordinal/Name Pointer] Table", one
# "\t[ n] name" line each, up to the next empty line.
set(exports "")
string(FIND "${headers}" "[Ordinal/Name Pointer] Table" start)
if(start GREATER_EQUAL 0)
    string(SUBSTRING "${headers}" ${start} -1 table)
    string(FIND "${table}" "\n\n" end)
    string(SUBSTRING "${table}" 0 ${end} table)
    string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" lines "${table}")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${line}")
        list(APPEND exports "${name}")
    endforeach()
endif()
if(NOT exports STREQUAL "clap_entry")
    message(FATAL_ERROR "CheckWindowsModule: ${MODULE} exports [${exports}], expected only clap_entry")
endif()

# Import and delay-import tables both name their DLLs as "DLL Name: x.dll".
set(system_dlls
    advapi32 comctl32 comdlg32 crypt32 d2d1 dwmapi dwrite dxgi gdi32 imm32
    kernel32 msvcrt ntdll ole32 oleaut32 opengl32 rpcrt4 setupapi shell32
    shlwapi user32 uxtheme version winmm wininet ws2_32 wsock32)
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
set(unexpected "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    if(NOT name IN_LIST system_dlls)
        list(APPEND unexpected "${dll}")
    endif()
endforeach()
if(unexpected)
    message(FATAL_ERROR "CheckWindowsModule: ${MODULE} imports DLLs that are not part of Windows: ${unexpected}")
endif()
message(STATUS "${MODULE}: exports only clap_entry; imports only Windows system DLLs")

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain.
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# Libraries are looked up in the MinGW sysroot and in the prefix that
# scripts/windows-deps.sh fills (libpng, libjpeg-turbo, GoogleTest, Google
# Benchmark). CMake package configs are looked up on the host as well, so that
# find_package(JUCE) finds Debian's JUCE and its host juceaide. Test binaries
# run through wine64.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model gives std::thread, std::mutex and friends.
set(QUILLANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLANE_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${QUILLANE_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${QUILLANE_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "Archive indexer")

# The dependency cache that scripts/windows-deps.sh fills, the folder that
# scripts/mingw-deps-folder.sh chooses for both (the QUILLANE_MINGW_DEPS
# variable when it is set). Passed on to try_compile projects, which read
# this file again.
if(NOT DEFINED QUILLANE_MINGW_DEPS)
    execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/mingw-deps-folder.sh"
        OUTPUT_VARIABLE QUILLANE_MINGW_DEPS_DEFAULT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(QUILLANE_MINGW_DEPS "${QUILLANE_MINGW_DEPS_DEFAULT}" CACHE PATH "Cache of the MinGW dependencies")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLANE_MINGW_DEPS)
set(QUILLANE_MINGW_PREFIX "${QUILLANE_MINGW_DEPS}/prefix")

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLANE_MINGW_TRIPLE} "${QUILLANE_MINGW_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Debian installs JUCE's config under the host's multiarch directory, which a
# cross-build does not search by itself.
if(NOT DEFINED JUCE_DIR)
    file(GLOB QUILLANE_JUCE_CONFIG_DIRS LIST_DIRECTORIES true
        /usr/lib/cmake/JUCE-* /usr/lib/*-linux-gnu/cmake/JUCE-*)
    if(QUILLANE_JUCE_CONFIG_DIRS)
        list(GET QUILLANE_JUCE_CONFIG_DIRS 0 JUCE_DIR)
        set(JUCE_DIR "${JUCE_DIR}" CACHE PATH "Directory of JUCEConfig.cmake")
    endif()
endif()

# The sysroot has both libz.a and the import library of zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# Everything is linked statically, so a module or test binary imports only
# Windows system DLLs.
set(QUILLANE_MINGW_STATIC_LINK "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${QUILLANE_MINGW_STATIC_LINK}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${QUILLANE_MINGW_STATIC_LINK}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${QUILLANE_MINGW_STATIC_LINK}")

# Windows binaries run through 64-bit wine, in a wine prefix of the build
# tree's own (so test runs never touch ~/.wine), quietly, and without
# offering to install wine's .NET and HTML engines into a new prefix.
# scripts/build-windows.sh reads both settings from the cache.
if(NOT QUILLANE_WINE64)
    execute_process(COMMAND dpkg -L wine64 OUTPUT_VARIABLE QUILLANE_WINE64_FILES ERROR_QUIET)
    string(REGEX MATCH "\n/usr/(bin|lib)/([^\n]*/)?wine64\n" QUILLANE_WINE64_FOUND "\n${QUILLANE_WINE64_FILES}\n")
    string(STRIP "${QUILLANE_WINE64_FOUND}" QUILLANE_WINE64_FOUND)
    set(QUILLANE_WINE64 "${QUILLANE_WINE64_FOUND}" CACHE FILEPATH "64-bit wine, which runs the Windows binaries" FORCE)
endif()
if(DEFINED ENV{WINEPREFIX})
    set(QUILLANE_WINEPREFIX_DEFAULT "$ENV{WINEPREFIX}")
else()
    set(QUILLANE_WINEPREFIX_DEFAULT "${CMAKE_BINARY_DIR}/wineprefix")
endif()
set(QUILLANE_WINEPREFIX "${QUILLANE_WINEPREFIX_DEFAULT}" CACHE PATH "The wine prefix the Windows binaries run in")
if(QUILLANE_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env
            WINEPREFIX=${QUILLANE_WINEPREFIX}
            WINEDEBUG=-all
            WINEDLLOVERRIDES=mscoree,mshtml=
            ${QUILLANE_WINE64})
endif()

# List a test binary's tests when ctest runs rather than after each link, so
# that building never waits for wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

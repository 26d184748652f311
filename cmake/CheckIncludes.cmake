# Checks the includes of every source file in the tree against the layers,
# for what the layers' include folders (cmake/Layers.cmake) cannot refuse:
# - no relative include leaves its file's folder ("../dsp/...", since the
#   compiler finds such a file beside the including one, whatever the layer);
# - nothing under core/ or dsp/ includes a JUCE GUI or graphics module, and
#   nothing under dsp/ includes juce_audio_processors, whose header includes
#   the GUI.
#
#   cmake -DSOURCE_DIR=<source root> -P cmake/CheckIncludes.cmake
cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckIncludes: set -DSOURCE_DIR=...")
endif()

set(gui_modules juce_gui_basics juce_gui_extra juce_graphics juce_opengl juce_audio_utils juce_video juce_box2d)
set(forbidden_modules_core ${gui_modules})
set(forbidden_modules_dsp ${gui_modules} juce_audio_processors)

# The source folders: every top-level folder but build folders and hidden ones.
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
list(FILTER folders EXCLUDE REGEX "^(build|\\.)")
set(sources "")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
        file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR}
            ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.c
            ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.mm ${SOURCE_DIR}/${folder}/*.in)
        list(APPEND sources ${found})
    endif()
endforeach()
if(NOT sources)
    message(FATAL_ERROR "CheckIncludes: no source file found under ${SOURCE_DIR}")
endif()

set(faults "")
foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    string(REGEX MATCH "^[^/]+" top ${source})
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" path "${line}")
        if(path MATCHES "(^|/)\\.\\.(/|$)")
            list(APPEND faults "${source}: \"${path}\" leaves the file's folder (include it by its path from the source root)")
        endif()
        if(top STREQUAL "core" OR top STREQUAL "dsp")
            string(REGEX MATCH "^[^/]+" module "${path}")
            if(module IN_LIST forbidden_modules_${top})
                list(APPEND faults "${source}: <${path}> is a JUCE module that ${top}/ must not include")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    list(LENGTH faults count)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "CheckIncludes: ${count} include(s) break the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "CheckIncludes: the includes of ${count} files keep to the layers")

# JUCE's modules are INTERFACE targets: linking them into every target would
# compile them again each time. They are compiled once here into one static
# library that the module and every test binary link.
if(NOT WIN32)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QUILLANE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    pkg_check_modules(QUILLANE_FONTCONFIG IMPORTED_TARGET fontconfig)
endif()
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)

add_library(quillane_juce STATIC)
target_link_libraries(quillane_juce
    PRIVATE
        juce::juce_audio_basics
        juce::juce_audio_processors
        juce::juce_core
        juce::juce_data_structures
        juce::juce_dsp
        juce::juce_events
        juce::juce_graphics
        juce::juce_gui_basics
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)

target_compile_definitions(quillane_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_MP3AUDIOFORMAT=0
        JUCE_USE_LAME_AUDIO_FORMAT=0
        JUCE_USE_WINDOWS_MEDIA_FORMAT=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STANDALONE_APPLICATION=0
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)

# Consumers see the same module definitions as the library, but find the
# modules' headers through folders of links of their own, in two sets: the
# modules without a GUI, which quillane_juce shows, and the GUI and graphics
# modules with juce_audio_processors (whose header includes the GUI), which
# quillane_juce_gui adds. So a layer that links only quillane_juce (the signal
# chain) cannot include a GUI header. JUCE's headers are system headers to
# them, so the project's warnings (the conversion checks above all) stay on
# the project's own code.
set(quillane_juce_modules juce_core juce_events juce_data_structures juce_audio_basics juce_audio_formats juce_dsp)
set(quillane_juce_gui_modules juce_graphics juce_gui_basics juce_gui_extra juce_audio_processors)

# Links each module's folder into the include folder, made anew at every
# configure run.
function(quillane_juce_module_links folder)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    foreach(module IN LISTS ARGN)
        get_target_property(base juce::${module} INTERFACE_JUCE_MODULE_PATH)
        file(CREATE_LINK ${base}/${module} ${folder}/${module} SYMBOLIC)
    endforeach()
endfunction()
quillane_juce_module_links(${PROJECT_BINARY_DIR}/juce-modules/audio ${quillane_juce_modules})
quillane_juce_module_links(${PROJECT_BINARY_DIR}/juce-modules/gui ${quillane_juce_gui_modules})

target_include_directories(quillane_juce SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/juce-modules/audio)
target_compile_definitions(quillane_juce INTERFACE
    $<TARGET_PROPERTY:quillane_juce,COMPILE_DEFINITIONS>)

add_library(quillane_juce_gui INTERFACE)
target_link_libraries(quillane_juce_gui INTERFACE quillane_juce)
target_include_directories(quillane_juce_gui SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/juce-modules/gui)

if(WIN32)
    target_link_libraries(quillane_juce PUBLIC ZLIB::ZLIB PNG::PNG JPEG::JPEG)
    if(MINGW)
        # JUCE draws text through GDI under MinGW; saying so spares its warning.
        target_compile_definitions(quillane_juce PUBLIC JUCE_USE_DIRECTWRITE=0)
        target_include_directories(quillane_juce BEFORE PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mingw-jpeg)
    endif()
else()
    target_link_libraries(quillane_juce PUBLIC
        PkgConfig::QUILLANE_FREETYPE ZLIB::ZLIB PNG::PNG JPEG::JPEG Threads::Threads ${CMAKE_DL_LIBS} rt)
    if(QUILLANE_FONTCONFIG_FOUND)
        target_link_libraries(quillane_juce PUBLIC PkgConfig::QUILLANE_FONTCONFIG)
    endif()
endif()
set_target_properties(quillane_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Link-time optimisation of Release builds runs its jobs in parallel.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(quillane_juce INTERFACE $<$<CONFIG:Release>:-flto=auto>)
endif()

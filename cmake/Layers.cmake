# The plug-in's layers, each a static library that links only the layers
# below it. Sources include headers by their path from the source root
# ("core/Parameter.h"), but no layer has the source root on its include path:
# each has an include folder of its own in the build tree,
# <build>/layers/<target>, holding links to exactly its own headers at their
# path from the source root. A layer therefore finds the headers of the layers
# it links and no others, and including an upper layer's header from a lower
# one fails to build.

# Links the target's headers into its include folder, which it publishes.
function(quillane_layer_headers target)
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    # Made anew at every configure run, so a header that was removed or moved
    # to another layer leaves no link behind.
    file(REMOVE_RECURSE ${root})
    foreach(header IN LISTS ARGN)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
        get_filename_component(folder ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# A layer of the given sources (absolute paths) with the project's warnings.
function(quillane_add_layer target)
    add_library(${target} STATIC ${ARGN})
    set(headers ${ARGN})
    list(FILTER headers INCLUDE REGEX "\\.h$")
    quillane_layer_headers(${target} ${headers})
    quillane_warnings(${target})
endfunction()

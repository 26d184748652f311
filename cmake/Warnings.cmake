# Warnings for the project's own code (not for the JUCE library). CI builds
# turn them into errors with -DQUILLANE_WERROR=ON.
option(QUILLANE_WERROR "Treat warnings in the project's own code as errors" OFF)

function(quillane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
        $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor> -Wno-missing-field-initializers
        $<$<BOOL:${QUILLANE_WERROR}>:-Werror>)
endfunction()

# Implicit conversions that can change a value (float and double, signed and
# unsigned, wider to narrower), for code where they would be easy to miss.
function(quillane_conversion_warnings target)
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion -Wfloat-conversion -Wdouble-promotion)
endfunction()

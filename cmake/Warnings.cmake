# Warnings for the project's own code (not for the JUCE library).
function(quillane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wno-missing-field-initializers)
endfunction()

# Sanitizer builds instrument the project's own code. With AddressSanitizer and
# UndefinedBehaviorSanitizer the JUCE library stays uninstrumented (it is only
# linked against the runtime), which keeps that build fast; ThreadSanitizer
# needs every synchronising access instrumented, so there JUCE is included.
# Included after the JUCE library is defined, so the options reach only the
# targets made later.
if(QUILLANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(QUILLANE_TSAN)
    target_compile_options(quillane_juce PRIVATE -fsanitize=thread)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

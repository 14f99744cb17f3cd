# The sanitizer build stops at the first report, so no fault can scroll past unnoticed.
if(DEMOS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # A standard container indexed out of range stops the program too.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

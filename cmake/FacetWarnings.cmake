# Warnings every target of ours is built with; a warning is a fault to mend, not to silence.
add_library(facet_warnings INTERFACE)
target_compile_options(facet_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
if(FACET_WERROR)
    target_compile_options(facet_warnings INTERFACE -Werror)
endif()

# Warnings every target of ours is built with; a warning is a fault to mend, not to silence.
add_library(facet_warnings INTERFACE)
target_compile_options(facet_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
if(FACET_WERROR)
    target_compile_options(facet_warnings INTERFACE -Werror)
endif()
# clang's own warnings beyond those gcc gives (its -Wconversion also warns of sign changes): the
# gcc build decides, and the clang builds (sanitizers, fuzzing, the browser) follow it.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(facet_warnings INTERFACE -Wno-unused-private-field
                           -Wno-double-promotion -Wno-sign-conversion)
endif()

# Warnings every target of ours is built with; a warning is a fault to mend, not to silence.
add_library(facet_warnings INTERFACE)
target_compile_options(facet_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
if(FACET_WERROR)
    target_compile_options(facet_warnings INTERFACE -Werror)
endif()

# facet_library(NAME SOURCES... [DEPS ...]): one static library per subsystem folder.
function(facet_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE facet_warnings)
    set_property(GLOBAL APPEND PROPERTY FACET_LIBRARIES ${name})
endfunction()

# facet_library(NAME SOURCES... [DEPS ...]): one static library per subsystem folder. It registers
# itself, so the executable, the benchmarks and the fuzzers link every library without a list.
function(facet_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE facet_warnings)
    set_property(GLOBAL APPEND PROPERTY FACET_LIBRARIES ${name})
endfunction()

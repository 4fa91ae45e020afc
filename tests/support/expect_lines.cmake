# Runs a command and checks that the lines of its output starting with PREFIX are exactly the
# lines of an expected-output file, so that any change in what a headless run prints line by line
# shows up as a failing test with both versions side by side. FACET_UPDATE_EXPECTED=1 in the
# environment writes the file from this run instead (look at the difference before committing).
#   cmake -DRUN=<command;args> -DPREFIX=<text> -DEXPECTED=<file> -P expect_lines.cmake
if(NOT RUN OR NOT PREFIX OR NOT EXPECTED)
    message(FATAL_ERROR "expect_lines: give -DRUN=..., -DPREFIX=... and -DEXPECTED=...")
endif()
execute_process(COMMAND ${RUN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "expect_lines: `${RUN}` exited with ${rc}\n${err}")
endif()
# Semicolons would split the lines as a CMake list and brackets would stop the split; keep them
# as placeholders meanwhile.
string(REPLACE ";" "<semicolon>" out "${out}")
string(REPLACE "[" "<open>" out "${out}")
string(REPLACE "]" "<close>" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(got "")
string(LENGTH "${PREFIX}" prefix_length)
foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 0 ${prefix_length} head)
    if(head STREQUAL PREFIX)
        string(REPLACE "<semicolon>" ";" line "${line}")
        string(REPLACE "<open>" "[" line "${line}")
        string(REPLACE "<close>" "]" line "${line}")
        string(APPEND got "${line}\n")
    endif()
endforeach()
if("$ENV{FACET_UPDATE_EXPECTED}" STREQUAL "1")
    file(WRITE "${EXPECTED}" "${got}")
    message("expect_lines: wrote ${EXPECTED}")
    return()
endif()
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "expect_lines: no ${EXPECTED} (FACET_UPDATE_EXPECTED=1 writes it)")
endif()
file(READ "${EXPECTED}" want)
if(NOT got STREQUAL want)
    get_filename_component(name "${EXPECTED}" NAME)
    set(actual "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual")
    file(WRITE "${actual}" "${got}")
    execute_process(COMMAND diff -u "${EXPECTED}" "${actual}" OUTPUT_VARIABLE difference)
    message(FATAL_ERROR
        "expect_lines: the lines starting with `${PREFIX}` differ from ${EXPECTED} "
        "(this run's are in ${actual}; FACET_UPDATE_EXPECTED=1 rewrites the file):\n"
        "${difference}")
endif()

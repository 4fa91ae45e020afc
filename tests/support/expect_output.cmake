# Runs a command and checks that its output matches every one of a list of regular expressions
# (a ctest pass expression is met by any one of them). Square brackets must pair up
# within each expression, or CMake will not split the list there.
#   cmake -DRUN=<command;args> -DEXPECT=<regex;regex> -P expect_output.cmake
if(NOT RUN)
    message(FATAL_ERROR "expect_output: no command given (-DRUN=...)")
endif()
execute_process(COMMAND ${RUN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "expect_output: `${RUN}` exited with ${rc}\n${err}")
endif()
set(missing "")
foreach(pattern IN LISTS EXPECT)
    if(NOT out MATCHES "${pattern}")
        string(APPEND missing "\n  ${pattern}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "expect_output: the output of `${RUN}` lacks:${missing}")
endif()

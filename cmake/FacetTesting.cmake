# facet_test_suite(NAME DEPS ...): every *_test.cpp of the calling folder becomes one GoogleTest
# executable, its cases registered with ctest one by one.
function(facet_test_suite name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    add_executable(${name}_tests ${sources})
    target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${ARG_DEPS} facet_test_support GTest::gtest GTest::gtest_main GTest::gmock facet_warnings)
    target_compile_definitions(${name}_tests PRIVATE
        FACET_SOURCE_DIR="${PROJECT_SOURCE_DIR}" FACET_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    # A suite's files are compiled in batches in every build: GoogleTest and GoogleMock, the
    # heaviest headers each test file reads, are then parsed once per batch, not once per file.
    set_target_properties(${name}_tests PROPERTIES UNITY_BUILD ON)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
endfunction()

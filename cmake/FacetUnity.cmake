# Batch compiling (unity builds): the test suites in every build, and everything in the builds
# that are compiled whole and never edited in (CMAKE_UNITY_BUILD: the sanitizer suite and the
# browser game). Batches of files share one translation unit, so a file whose file-local names
# or namespace-wide using-declarations would meet a neighbour's is compiled on its own. The
# normal build compiles the game file by file and so still checks that each file includes what
# it uses.

# Files whose file-local names are also those of a neighbour (each pair is fine on its own).
set(FACET_UNITY_ALONE
    src/app/autoplay/autoplay_run.cpp
    src/catalogue/decorators.cpp
    src/engine/render/jpeg.cpp
    src/engine/render/png_file.cpp
    # The codecs and the font the stb test suites put their own in place of: alone in the
    # library, the member the linker leaves out holds nothing else.
    src/engine/render/png.cpp
    src/engine/ui/font.cpp
    src/host/recive_android_msg_util.cpp
    src/progress/analytics_progress.cpp
    src/progress/record_json.cpp
    src/selling/build_sell_screen.cpp
    tests/engine/render/screenshot_test.cpp
    tests/game/upgrade_hint_taps_test.cpp
    tests/simulate/simulate_command_test.cpp
    tests/tools/path_data_test.cpp)

function(facet_unity_keep_apart_in_dir dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source ${sources})
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
            # The picture's own Vec2 and the engine's share a name; a file that brings the
            # engine's into the game's namespace cannot sit beside one that sees the other.
            file(STRINGS ${path} engine_vec2 REGEX "^using (facet::)?engine::Vec2;")
            if(engine_vec2 OR relative IN_LIST FACET_UNITY_ALONE)
                set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        facet_unity_keep_apart_in_dir(${subdir})
    endforeach()
endfunction()

# Called once every target exists.
function(facet_unity_keep_apart)
    facet_unity_keep_apart_in_dir(${PROJECT_SOURCE_DIR})
endfunction()

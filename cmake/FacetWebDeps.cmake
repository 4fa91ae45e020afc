# The browser build's stand-ins for the desktop's find_package() results. fmt, CLI11,
# nlohmann/json and the stb headers come from the same Debian packages as on the desktop, but
# only their own header folders may be seen: the rest of /usr/include belongs to the host's C
# library and would shadow emscripten's. Each folder is linked into one private include folder.
set(FACET_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${FACET_WEB_HOST_HEADERS})
foreach(folder fmt CLI nlohmann stb)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "the browser build needs /usr/include/${folder} (see scripts/packages.txt)")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${FACET_WEB_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(facet_web_fmt INTERFACE)
target_include_directories(facet_web_fmt SYSTEM INTERFACE ${FACET_WEB_HOST_HEADERS})
# Debian ships fmt as a compiled library for the host only; the header-only form needs none.
target_compile_definitions(facet_web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS facet_web_fmt)

add_library(facet_web_cli11 INTERFACE)
target_include_directories(facet_web_cli11 SYSTEM INTERFACE ${FACET_WEB_HOST_HEADERS})
add_library(CLI11::CLI11 ALIAS facet_web_cli11)

add_library(facet_web_json INTERFACE)
target_include_directories(facet_web_json SYSTEM INTERFACE ${FACET_WEB_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS facet_web_json)

# stb_truetype, stb_image and stb_image_write stand in for FreeType, libpng and libjpeg.
add_library(facet_web_stb INTERFACE)
target_include_directories(facet_web_stb SYSTEM INTERFACE ${FACET_WEB_HOST_HEADERS})

# C++ exceptions carry the game's error paths (damaged saves, bad JSON, failing routines), so
# they are caught in the browser too; threads are not used (they would need cross-origin
# isolation headers that a plain static host does not send).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The standard library's gaps (see the header), filled before every file of ours; the
# coroutine types come from <experimental/coroutine> (engine/scene/coroutine_support.h), which
# this compiler accepts with a warning about its future.
add_compile_options(
    "SHELL:-include ${PROJECT_SOURCE_DIR}/src/engine/core/web/std_compat.h"
    -Wno-deprecated-experimental-coroutine)
# A routine hands over to the next with a tail call (symmetric transfer): WebAssembly's tail
# calls, in every current browser. Only those the coroutines demand, though: this compiler's
# own sibling-call optimisation frees the caller's frame while a struct passed by value still
# lives in it (an image's colour read back as garbage), so it stays off.
add_compile_options(-mtail-call -fno-optimize-sibling-calls)
add_link_options(-mtail-call)

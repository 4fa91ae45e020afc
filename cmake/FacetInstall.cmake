# `cmake --install BUILD --prefix P` lays the game out as a Linux desktop program: the executable
# in P/bin, the packaged content in P/share/facet (found from the executable's place), the menu
# entry and its icons, the notices and the manual page. The packages (FacetPackage) are made
# from exactly these rules.

set(facet_packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS facet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the game reads: the authoring manifest of the interface images stays behind.
install(DIRECTORY ${FACET_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/facet
        PATTERN manifest.tsv EXCLUDE)

install(FILES ${facet_packaging}/facet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256 512)
    install(FILES ${facet_packaging}/icons/facet_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME facet.png)
endforeach()

# The art attribution, under the name Debian gives a package's licence notice too.
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/facet)
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/facet RENAME copyright)

# Manual pages are installed compressed, reproducibly (no name or time stamp in the gzip header).
find_program(FACET_GZIP gzip REQUIRED)
set(facet_man_page ${CMAKE_CURRENT_BINARY_DIR}/facet.6.gz)
add_custom_command(OUTPUT ${facet_man_page}
    COMMAND ${FACET_GZIP} -9 -n -c ${facet_packaging}/facet.6 > ${facet_man_page}
    DEPENDS ${facet_packaging}/facet.6
    COMMENT "Compressing the manual page")
add_custom_target(facet_man_page ALL DEPENDS ${facet_man_page})
install(FILES ${facet_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

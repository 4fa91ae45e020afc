# The Debian package (`scripts/package`): the installed layout under /usr, with the shared
# libraries the executable links as dependencies (found by dpkg-shlibdeps) and what the game
# loads at run time without linking it: Mesa's GL drivers, the download library and the
# interface font.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME facet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Facet team")
set(CPACK_PACKAGE_CONTACT "The Facet team <facet@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle painting game of low-polygon pictures")
# Lines of the long description stay under 80 columns, as Debian's tools show them unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Each level is a low-polygon picture that automatic pens fill in stroke by"
    "stroke while you earn money, buy upgrades, tap to speed up, spin the picture"
    "and sell it: 309 pictures in chapters, new pens and pigments along the way,"
    "and earnings while the game is closed. In English and Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0, libcurl4, fonts-wqy-microhei")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Files owned by root whoever builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

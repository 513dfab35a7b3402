# The Debian package: cpack -G DEB in a release build folder (scripts/package does it and
# checks the package). Its Depends come from the shared libraries the programs use.
set(CPACK_PACKAGE_NAME blent)
set(CPACK_PACKAGE_VENDOR Dravelle)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trimbelo configuration tools: Blent, blent-cli, trimbelo-sim, Conduo")
# Lines of at most 80 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Blent, the Trimbelo Configuration Builder, sets up the sensor sockets of\n"
    "the Trimbelo MIDI box and reads and writes its memory card over MIDI;\n"
    "blent-cli does the same from a terminal or a script, trimbelo-sim offers\n"
    "a virtual box on MIDI ports and Conduo links a MIDI input to an output.\n"
    "With help pages, manual pages, name lists and example configurations.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The project has no mail host of its own yet: the address is under the reserved
# top-level domain .invalid (RFC 2606), which lintian accepts and no one can own.
get_property(CPACK_DEBIAN_PACKAGE_MAINTAINER GLOBAL PROPERTY TRIMBELO_PACKAGE_MAINTAINER)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The built-in synthesiser's General MIDI sounds.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Then as Debian strips: no .comment or .note sections, unneeded symbols of modules.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripPackage.cmake)
set(CPACK_TRIMBELO_STRIP ${CMAKE_STRIP})
# The package is made from the programs alone; the tests need not be built for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

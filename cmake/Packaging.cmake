# The Debian package: cpack -G DEB in a release build folder (scripts/package does it and
# checks the package). Its Depends come from the shared libraries the programs use.
set(CPACK_PACKAGE_NAME blent)
set(CPACK_PACKAGE_VENDOR Dravelle)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trimbelo configuration tools: Blent, blent-cli, trimbelo-sim, Conduo")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Blent, the Trimbelo Configuration Builder, sets up the sensor sockets of the Trimbelo\n"
    "MIDI box and reads and writes its memory card over MIDI; blent-cli does the same\n"
    "from a terminal or a script, trimbelo-sim offers a virtual box on MIDI ports and\n"
    "Conduo links a MIDI input to an output. With help pages, name lists and example\n"
    "configurations.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trimbelo tools developers <trimbelo-tools@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The built-in synthesiser's General MIDI sounds.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The package is made from the programs alone; the tests need not be built for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)

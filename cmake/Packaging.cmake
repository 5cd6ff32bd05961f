# A Debian package of the installed tree: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME brevolant)
set(CPACK_PACKAGE_VENDOR "The Brevolant developers")
set(CPACK_PACKAGE_CONTACT "The Brevolant developers <dev@brevolant.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Without a description of its own, CPack would fill the package's long description from its
# generic template. Its lines go into the control file as they stand, so they are broken here to
# stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Brevolant watches the carrier-detect line of the modem and times every online\n"
    "session. Each session is costed with the tariffs you define and appended to a\n"
    "usage log of tab-separated text. A tiny always-on-top timer bar shows the\n"
    "elapsed time and the cost so far; the standard window lists the log with\n"
    "running totals, exports and prints it.\n"
    "\n"
    "The package also holds brevolnt-cli, a batch front end that costs, totals,\n"
    "exports and reports the same files without a display.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://brevolant.io/)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps (dpkg-dev) works out the libraries the binaries link, libqt6gui6 among them,
# which on Debian 12 also holds the xcb platform plugin. Plugins and fonts are loaded at run
# time, so no binary names them: the SVG image and icon plugins draw the icons (in libqt6svg6
# up to Debian 12, in qt6-svg-plugins from Debian 13 on, so that the package built on either
# installs them on both), and the windows are laid out in Liberation Sans where Arial is
# missing. Liberation alone would also satisfy fontconfig's need for some font, and then its
# generic sans-serif, the font of menus and lists, falls to Liberation Mono; DejaVu is the font
# fontconfig would otherwise have brought.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-dejavu-core, libqt6svg6, "
    "qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5~)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

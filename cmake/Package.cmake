# The Debian package: `cpack -G DEB` in the build folder makes bastiron_<version>_<arch>.deb
# from the installation above, under /usr. Its library dependencies are computed by
# dpkg-shlibdeps from the program itself; the fonts the game draws its texts with are data
# and are named by hand.
set(CPACK_PACKAGE_NAME bastiron)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Bastiron developers")
# The maintainer's address: the contact address when a packager named one.
if(BASTIRON_CONTACT_EMAIL)
  set(CPACK_PACKAGE_CONTACT "The Bastiron developers <${BASTIRON_CONTACT_EMAIL}>")
else()
  set(CPACK_PACKAGE_CONTACT "The Bastiron developers <packagers@bastiron.invalid>")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade missile-defence game")
# Each line of the long description within Debian's 80 columns (with the leading blank).
set(CPACK_PACKAGE_DESCRIPTION
    "Defend eight cities against falling missiles with three launchers whose\n\
explosions catch everything that flies into them, through a 21-mission\n\
campaign with briefings, a tally after each level and a high-score board.\n\
Sessions can be recorded and replayed exactly.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core, fonts-dejavu-extra, fonts-comic-neue")
include(CPack)

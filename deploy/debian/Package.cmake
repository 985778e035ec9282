# `package` (CPack DEB) makes tarvik_<version>_amd64.deb: the program folder under /opt/tarvik,
# tarvik and tarvik-cli on the PATH, the desktop entry and icon, and the udev rule that gives
# the instrument's tty to plugdev. Dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_CONTACT "Tarvik developers <support@tarvik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stopping time measurement and safety distances")
# The synopsis is the summary above; CPack indents these lines itself.
set(CPACK_PACKAGE_DESCRIPTION "Tarvik measures how long a machine takes to stop after its safety device
trips, with the Tarvik measuring instrument on USB, lists the stopping times
with their statistics and computes the minimum safety distance for seven kinds
of safety device. It writes test reports as PDF. The package holds the
program, the command-line tool tarvik-cli and the simulated instrument.")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/tarvik)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarvik.example")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins (xcb, offscreen) at run time, out of dpkg-shlibdeps' sight;
# libqt6gui6 only recommends them, and without them the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
# Debian's owner and modes for the folders CPack makes.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/StageSystemFiles.cmake.in ${CMAKE_BINARY_DIR}/StageSystemFiles.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/StageSystemFiles.cmake)
include(CPack)

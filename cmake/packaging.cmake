# Packages from `cmake --install`: a zip that runs where it is unpacked on Windows, a .deb on Linux.
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VENDOR "the VANTOR developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Captures the desktop on schedule and shows where the day went")
set(CPACK_PACKAGE_CONTACT "the VANTOR developers <vantor@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME vantor-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_PACKAGE_DESCRIPTION [[
VANTOR photographs the whole desktop at a fixed interval, keeps each capture
as a JPEG with a thumbnail in a folder per day, records it in SQLite, and
shows a timeline of the day with tags, activities and per-day reports. It
lives in the system tray and can start at logon.]])
  # Libraries from their packages' symbol files; the X11 platform plug-in is loaded at run time,
  # so no link shows it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src/engine
                                                  ${CMAKE_BINARY_DIR}/src/capture_plugin)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
endif()
include(CPack)

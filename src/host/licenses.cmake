# Licence texts in the asset folder's "licenses", which the About dialog lists: ours, and those of
# the libraries the program ships with or links, each taken from the Debian package or source
# package it comes from when there is one (assets/licenses holds short stand-ins).

# vantor_license(<file> FIRST_OF <candidates...> [ALSO <files...>]): the first existing candidate,
# followed by every existing ALSO file.
function(vantor_license file)
  cmake_parse_arguments(arg "" "" "FIRST_OF;ALSO" ${ARGN})
  set(text "")
  foreach(candidate IN LISTS arg_FIRST_OF)
    if(EXISTS ${candidate})
      file(READ ${candidate} text)
      break()
    endif()
  endforeach()
  if(text STREQUAL "")
    message(FATAL_ERROR "No licence text for ${file} among: ${arg_FIRST_OF}")
  endif()
  foreach(extra IN LISTS arg_ALSO)
    if(EXISTS ${extra})
      file(READ ${extra} more)
      string(APPEND text "\n\n-------------------------------------------------------------------------------\n\n" "${more}")
    endif()
  endforeach()
  # Written only when it changed, so installs and packages see no needless update.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/licenses/${file}.new "${text}")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/licenses/${file}.new ${asset_dir}/licenses/${file} COPYONLY)
endfunction()

set(stand_in ${PROJECT_SOURCE_DIR}/assets/licenses)
set(debian_doc /usr/share/doc)
vantor_license(vantor.txt FIRST_OF ${PROJECT_SOURCE_DIR}/LICENSE)

if(WIN32)
  # Qt's DLLs: Debian's qt6-base copyright (the same source, with its bundled libraries), where the
  # source comes from, and the full LGPL-3 and the GPL-3 it builds on.
  if(EXISTS ${VANTOR_QT_MINGW}/vantor-qt-build.txt)
    set(qt_source ${VANTOR_QT_MINGW}/vantor-qt-build.txt)
  else()
    set(qt_source ${CMAKE_CURRENT_SOURCE_DIR}/windows/qt-source-unpatched.txt)
  endif()
  vantor_license(qt.txt FIRST_OF ${debian_doc}/libqt6core6t64/copyright ${debian_doc}/libqt6core6/copyright
                                 ${stand_in}/qt.txt
                        ALSO ${qt_source} /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3)
  vantor_license(sqlite.txt FIRST_OF ${VANTOR_WIN_SOURCES}/sqlite3/copyright ${stand_in}/sqlite.txt)
  vantor_license(sqlitecpp.txt FIRST_OF ${VANTOR_WIN_SOURCES}/sqlitecpp/debian/copyright ${stand_in}/sqlitecpp.txt
                               ALSO ${VANTOR_WIN_SOURCES}/sqlitecpp/LICENSE.txt)
  # The JPEG plug-in holds Qt's bundled libjpeg-turbo.
  vantor_license(libjpeg-turbo.txt FIRST_OF ${stand_in}/libjpeg-turbo.txt)
  # libstdc++ and libgcc (GPL-3 with the GCC Runtime Library Exception) and winpthreads.
  vantor_license(mingw-runtime.txt FIRST_OF ${debian_doc}/gcc-mingw-w64-base/copyright
                                   ALSO ${debian_doc}/mingw-w64-common/copyright)
else()
  vantor_license(qt.txt FIRST_OF ${debian_doc}/libqt6core6t64/copyright ${debian_doc}/libqt6core6/copyright
                                 ${stand_in}/qt.txt)
  vantor_license(sqlite.txt FIRST_OF ${debian_doc}/libsqlite3-0/copyright ${stand_in}/sqlite.txt)
  vantor_license(sqlitecpp.txt FIRST_OF ${debian_doc}/libsqlitecpp-dev/copyright
                                        ${debian_doc}/libsqlitecpp0/copyright ${stand_in}/sqlitecpp.txt)
  vantor_license(libjpeg-turbo.txt FIRST_OF ${debian_doc}/libturbojpeg0/copyright
                                            ${debian_doc}/libjpeg62-turbo/copyright ${stand_in}/libjpeg-turbo.txt)
  vantor_license(xcb.txt FIRST_OF ${debian_doc}/libxcb1/copyright ${stand_in}/xcb.txt)
endif()

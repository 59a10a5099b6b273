# What vantor.exe needs beside it on Windows: Qt's DLLs and plug-ins, Qt's Japanese texts, the
# mingw-w64 runtime, and a qt.conf that points Qt at them. Staged into bin/ of the build tree
# (stripped, so the check programs and bin/vantor.exe run there) and installed from there.
set(runtime_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
set(qt ${VANTOR_QT_MINGW})

# <source>=<path below the program's folder>
set(runtime_files
    ${qt}/bin/Qt6Core.dll=Qt6Core.dll
    ${qt}/bin/Qt6Gui.dll=Qt6Gui.dll
    ${qt}/bin/Qt6Widgets.dll=Qt6Widgets.dll
    ${qt}/plugins/platforms/qwindows.dll=platforms/qwindows.dll
    ${qt}/plugins/imageformats/qjpeg.dll=imageformats/qjpeg.dll
    ${qt}/plugins/imageformats/qico.dll=imageformats/qico.dll
    ${qt}/plugins/styles/qwindowsvistastyle.dll=styles/qwindowsvistastyle.dll)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The mingw-w64 runtime ${dll} was not found (package mingw-w64)")
  endif()
  list(APPEND runtime_files ${path}=${dll})
endforeach()

set(staged)
foreach(entry IN LISTS runtime_files)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 target)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing")
  endif()
  get_filename_component(target_dir ${runtime_dir}/${target} DIRECTORY)
  add_custom_command(OUTPUT ${runtime_dir}/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
                     COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${runtime_dir}/${target} ${source}
                     DEPENDS ${source} VERBATIM)
  list(APPEND staged ${runtime_dir}/${target})
  get_filename_component(install_dir ${target} DIRECTORY)
  install(FILES ${runtime_dir}/${target} DESTINATION ./${install_dir})
endforeach()

# Qt's own Japanese texts: the same Qt version's file from Debian (platform-independent).
set(qtbase_ja ${QT_HOST_PATH}/share/qt6/translations/qtbase_ja.qm)
if(EXISTS ${qtbase_ja})
  configure_file(${qtbase_ja} ${runtime_dir}/translations/qtbase_ja.qm COPYONLY)
  install(FILES ${runtime_dir}/translations/qtbase_ja.qm DESTINATION translations)
else()
  message(WARNING "${qtbase_ja} is missing (package qt6-translations-l10n): Qt's own dialogs stay English")
endif()

# Qt looks for its plug-ins and texts relative to the program, not where Qt was built.
file(GENERATE OUTPUT ${runtime_dir}/qt.conf
     CONTENT "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${runtime_dir}/qt.conf DESTINATION .)

add_custom_target(vantor_runtime ALL DEPENDS ${staged})

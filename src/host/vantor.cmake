# The `vantor` executable: entry point and main window; the app, the engine and the plug-ins.
set(CMAKE_AUTOMOC ON)
add_executable(vantor main.cpp engine_window.cpp engine_window.h quit_on_signal.cpp quit_on_signal.h)
target_link_libraries(vantor PRIVATE vantor_app vantor_plugin_registration vantor_window_fit
                                     vantor_version Qt6::Widgets)
target_include_directories(vantor PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# Installed layout. Windows: everything in one folder, the program where it is unpacked.
# Elsewhere: bin/vantor, its private libraries in lib/<arch>/vantor, data in share/.
if(WIN32)
  set(vantor_bin_dir .)
  set(vantor_lib_dir .)
  set(vantor_asset_install_dir assets)
else()
  set(vantor_bin_dir ${CMAKE_INSTALL_BINDIR})
  set(vantor_lib_dir ${CMAKE_INSTALL_LIBDIR}/vantor)
  set(vantor_asset_install_dir ${CMAKE_INSTALL_DATADIR}/vantor/assets)
  # The engine and the plug-in are found beside the executable in the build tree.
  file(RELATIVE_PATH lib_from_bin /${vantor_bin_dir} /${vantor_lib_dir})
  set_target_properties(vantor PROPERTIES BUILD_RPATH "$ORIGIN"
                                          INSTALL_RPATH "$ORIGIN/${lib_from_bin}")
  set_target_properties(orvex_plugin PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

if(WIN32)
  enable_language(RC)
  set(VANTOR_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/app_icon.ico)
  set(VANTOR_MANIFEST_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/vantor.exe.manifest)
  configure_file(windows/vantor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vantor.rc @ONLY)
  target_sources(vantor PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vantor.rc windows/command_line_args.cpp
                                windows/console.cpp windows/system_time_zone.cpp)
  target_include_directories(vantor PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/windows)
  target_link_libraries(vantor PRIVATE ole32 shell32)
  # A GUI program with its own Unicode entry point (wWinMain), not Qt's.
  set_target_properties(vantor PROPERTIES WIN32_EXECUTABLE ON qt_no_entrypoint ON)
  target_link_options(vantor PRIVATE -municode)
endif()

# The asset folder beside the executable (as the app looks for it): the icon and the licence texts.
if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(asset_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets)
else()
  set(asset_dir ${CMAKE_CURRENT_BINARY_DIR}/assets)
endif()
foreach(file app_icon.ico app_icon.png)
  configure_file(${PROJECT_SOURCE_DIR}/assets/${file} ${asset_dir}/${file} COPYONLY)
endforeach()
include(${CMAKE_CURRENT_SOURCE_DIR}/licenses.cmake)

install(TARGETS vantor RUNTIME DESTINATION ${vantor_bin_dir})
install(TARGETS vantor_engine orvex_plugin LIBRARY DESTINATION ${vantor_lib_dir}
        RUNTIME DESTINATION ${vantor_bin_dir})
install(DIRECTORY ${asset_dir}/ DESTINATION ${vantor_asset_install_dir})
if(WIN32)
  include(${CMAKE_CURRENT_SOURCE_DIR}/windows/runtime.cmake)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/assets/vantor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/app_icon.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME vantor.png)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
endif()

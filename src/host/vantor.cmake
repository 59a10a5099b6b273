# The `vantor` executable: entry point and main window; the app, the engine and the plug-ins.
set(CMAKE_AUTOMOC ON)
add_executable(vantor main.cpp engine_window.cpp engine_window.h quit_on_signal.cpp quit_on_signal.h)
target_link_libraries(vantor PRIVATE vantor_app vantor_plugin_registration vantor_version Qt6::Widgets)
target_include_directories(vantor PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# The engine and the plug-in are found beside the executable, in the build tree and installed.
set_target_properties(vantor PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

if(WIN32)
  enable_language(RC)
  set(VANTOR_ICON_FILE ${PROJECT_SOURCE_DIR}/assets/app_icon.ico)
  set(VANTOR_MANIFEST_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/vantor.exe.manifest)
  configure_file(windows/vantor.rc.in ${CMAKE_CURRENT_BINARY_DIR}/vantor.rc @ONLY)
  target_sources(vantor PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vantor.rc windows/command_line_args.cpp
                                windows/console.cpp)
  target_link_libraries(vantor PRIVATE ole32 shell32)
  set_target_properties(vantor PROPERTIES WIN32_EXECUTABLE ON)
endif()

# The asset folder beside the executable: the icon and the licence texts of the shipped
# libraries, each taken from its installed Debian package when there is one.
set(asset_dir ${CMAKE_CURRENT_BINARY_DIR}/assets)
foreach(file app_icon.ico app_icon.png)
  configure_file(${PROJECT_SOURCE_DIR}/assets/${file} ${asset_dir}/${file} COPYONLY)
endforeach()
set(vantor_licenses
    "qt.txt=libqt6core6t64,libqt6core6"
    "sqlite.txt=libsqlite3-0"
    "sqlitecpp.txt=libsqlitecpp-dev,libsqlitecpp0"
    "libjpeg-turbo.txt=libturbojpeg0,libjpeg62-turbo"
    "xcb.txt=libxcb1")
foreach(entry IN LISTS vantor_licenses)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 packages)
  string(REPLACE "," ";" packages "${packages}")
  set(source ${PROJECT_SOURCE_DIR}/assets/licenses/${name})
  foreach(package IN LISTS packages)
    if(EXISTS /usr/share/doc/${package}/copyright)
      set(source /usr/share/doc/${package}/copyright)
      break()
    endif()
  endforeach()
  configure_file(${source} ${asset_dir}/licenses/${name} COPYONLY)
endforeach()

# Installed: bin/vantor with the asset folder in share/vantor/assets, which the app also looks in.
install(TARGETS vantor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantor_engine orvex_plugin LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${asset_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantor/assets)
install(FILES ${PROJECT_SOURCE_DIR}/assets/vantor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/app_icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME vantor.png)

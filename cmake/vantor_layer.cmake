# vantor_layer(): one static library per layer of the app (src/app/CMakeLists.txt, layers.cmake).
# Uses VANTOR_LAYER_INCLUDE_DIR, where each layer's include root is made.

# vantor_layer(<target> <folder> [deps...]): a static library of every source below <folder>.
# Each dependency must be a target that exists already: a library, or a layer declared before
# this one. A misspelt or upward dependency therefore stops the configure step.
function(vantor_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    message(FATAL_ERROR "vantor_layer(${target}): no sources in ${folder}")
  endif()
  set(reach)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "vantor_layer(${target}): unknown dependency '${dep}' (a layer links "
                          "only libraries and layers declared before it)")
    endif()
    get_property(dep_folder GLOBAL PROPERTY VANTOR_LAYER_FOLDER_${dep})
    if(dep_folder)
      get_property(dep_reach GLOBAL PROPERTY VANTOR_LAYER_REACH_${dep})
      list(APPEND reach ${dep_folder} ${dep_reach})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)

  add_library(${target} STATIC ${sources})
  # Ninja's moc step does not notice that the glob found a new header; when the source list
  # changes, drop its stamp so moc runs again.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()

  set(root ${VANTOR_LAYER_INCLUDE_DIR}/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARGN})

  set_property(GLOBAL PROPERTY VANTOR_LAYER_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY VANTOR_LAYER_REACH_${target} ${reach})
  set_property(GLOBAL APPEND PROPERTY VANTOR_APP_LAYERS ${target})
endfunction()

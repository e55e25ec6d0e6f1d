# How folders join the build, and how a library shows its headers only to those that link it.

# Adds every subfolder of the current folder that holds a CMakeLists.txt, in name order, so each one
# can land on its own. RECURSE finds them at any depth (the test and benchmark trees).
function(tessalo_add_subfolders)
  cmake_parse_arguments(F "RECURSE" "" "" ${ARGN})
  if(F_RECURSE)
    file(GLOB_RECURSE _lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  else()
    file(GLOB _lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  endif()
  list(SORT _lists)
  foreach(_list IN LISTS _lists)
    get_filename_component(_dir ${_list} DIRECTORY)
    add_subdirectory(${_dir})
  endforeach()
endfunction()

# Makes the headers of FOLDERS (paths from the source root, such as platform/engine or shell) visible
# to `target` and to whatever links it PUBLIC, under the same paths ("platform/engine/engine.hpp").
# Nothing else is on the include path: an include of a folder whose library is not linked does not
# compile. Each target gets a folder of links into the source tree under the build tree's include/.
function(tessalo_headers target)
  cmake_parse_arguments(H "INTERFACE" "" "" ${ARGN})
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(_folder IN LISTS H_UNPARSED_ARGUMENTS)
    get_filename_component(_parent ${_root}/${_folder} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    if(NOT EXISTS ${_root}/${_folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${_folder} ${_root}/${_folder} SYMBOLIC)
    endif()
  endforeach()
  if(H_INTERFACE)
    target_include_directories(${target} INTERFACE ${_root})
  else()
    target_include_directories(${target} PUBLIC ${_root})
  endif()
endfunction()

# One module of the engine layer: the library tessalo_platform_<name> from platform/<name>, with its own
# headers and the modules and libraries it uses. PUBLIC for those its headers include, PRIVATE for
# those only its sources do.
function(tessalo_platform_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(tessalo_platform_${name} STATIC ${M_SOURCES})
  tessalo_warnings(tessalo_platform_${name})
  tessalo_headers(tessalo_platform_${name} platform/${name})
  target_link_libraries(tessalo_platform_${name} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
endfunction()

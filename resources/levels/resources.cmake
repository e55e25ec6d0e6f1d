# Packs every level list levels/<code>.txt into the resource "l<code>" and every dictionary
# dictionaries/<code>.txt into "d<code>" (8 bytes + gzip), with the tessalo-levels tool.
file(GLOB _level_texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*.txt)
file(GLOB _dictionary_texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dictionaries/*.txt)
set(_packed_texts)
foreach(text IN LISTS _level_texts _dictionary_texts)
  get_filename_component(_code ${text} NAME_WE)
  if(text IN_LIST _level_texts)
    set(_out ${TESSALO_RESOURCE_DIR}/l${_code})
  else()
    set(_out ${TESSALO_RESOURCE_DIR}/d${_code})
  endif()
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSALO_RESOURCE_DIR}
    COMMAND tessalo-levels pack ${text} ${_out}
    DEPENDS tessalo-levels ${text}
    COMMENT "Packing ${text}" VERBATIM)
  list(APPEND _packed_texts ${_out})
endforeach()
add_custom_target(tessalo_packed_texts DEPENDS ${_packed_texts})
add_dependencies(tessalo_resources tessalo_packed_texts)

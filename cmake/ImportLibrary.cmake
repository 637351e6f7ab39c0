find_program(LLD_LINK lld-link REQUIRED)

# qel_add_import_library(<output> <.def file>)
# An import library in Microsoft's short format. GNU dlltool's holds objects that /SAFESEH rejects.
function(qel_add_import_library output definition)
  # Without the internal names: given one, lld-link would import "?Create@..." less its "?".
  file(READ ${definition} exports)
  string(REGEX REPLACE " = [^\n]*" "" exports "${exports}")
  cmake_path(GET definition FILENAME name)
  set(names_only "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  file(CONFIGURE OUTPUT "${names_only}" CONTENT "@exports@" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})

  add_custom_command(OUTPUT "${output}" DEPENDS "${names_only}" VERBATIM
    COMMAND "${LLD_LINK}" -machine:x86 "-def:${names_only}" "-out:${output}")
endfunction()

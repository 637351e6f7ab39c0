# qel_deploy(<name> <host> <target>...)
# Adds the target <name>, which builds the executable <host> and lays the skins and the binaries
# of the other targets beside it: the library finds everything relative to the host executable.
function(qel_deploy name host)
  add_custom_target(${name})
  add_dependencies(${name} ${host} ${ARGN})
  add_custom_command(TARGET ${name} POST_BUILD VERBATIM
    COMMAND "${CMAKE_COMMAND}" -E copy_directory
            "${PROJECT_SOURCE_DIR}/skins" "$<TARGET_FILE_DIR:${host}>")
  foreach(target IN LISTS ARGN)
    add_custom_command(TARGET ${name} POST_BUILD VERBATIM
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different
              "$<TARGET_FILE:${target}>" "$<TARGET_FILE_DIR:${host}>")
  endforeach()
endfunction()

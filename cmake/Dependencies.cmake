# The third-party libraries, compiled from the sources that scripts/build obtains from Debian.

set(QEL_DEPENDENCY_SOURCES "${PROJECT_SOURCE_DIR}/build/deps"
    CACHE PATH "Folder that holds the jsoncpp and tinyxml2 sources")

function(qel_require_version name version file pattern)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${name} is missing (${file}); scripts/build obtains it")
  endif()
  file(STRINGS "${file}" found REGEX "${pattern}")
  if(NOT found)
    message(FATAL_ERROR "${name} is not version ${version} (${file})")
  endif()
endfunction()

set(jsoncpp_dir "${QEL_DEPENDENCY_SOURCES}/jsoncpp")
qel_require_version(jsoncpp 1.9.5 "${jsoncpp_dir}/include/json/version.h"
                    "JSONCPP_VERSION_STRING \"1\\.9\\.5\"")
add_library(jsoncpp STATIC
  "${jsoncpp_dir}/src/lib_json/json_reader.cpp"
  "${jsoncpp_dir}/src/lib_json/json_value.cpp"
  "${jsoncpp_dir}/src/lib_json/json_writer.cpp")
target_include_directories(jsoncpp SYSTEM PUBLIC "${jsoncpp_dir}/include")

if(NOT WIN32)
  return()
endif()

set(tinyxml2_dir "${QEL_DEPENDENCY_SOURCES}/tinyxml2")
qel_require_version(tinyxml2 9 "${tinyxml2_dir}/tinyxml2.h" "define TINYXML2_MAJOR_VERSION 9$")
add_library(tinyxml2 STATIC "${tinyxml2_dir}/tinyxml2.cpp")
target_include_directories(tinyxml2 SYSTEM PUBLIC "${tinyxml2_dir}")

# Its two files are installed among the build machine's own headers, which a cross-compiler must
# not see, so they get a folder to themselves.
find_path(EASYLOGGINGPP_DIR easylogging++.cc PATHS /usr PATH_SUFFIXES include REQUIRED)
qel_require_version(easylogging++ 9.96.7 "${EASYLOGGINGPP_DIR}/easylogging++.h"
                    "Easylogging\\+\\+ v9\\.96\\.7")
set(easyloggingpp_dir "${PROJECT_BINARY_DIR}/easyloggingpp")
foreach(file easylogging++.h easylogging++.cc)
  configure_file("${EASYLOGGINGPP_DIR}/${file}" "${easyloggingpp_dir}/${file}" COPYONLY)
endforeach()
add_library(easyloggingpp STATIC "${easyloggingpp_dir}/easylogging++.cc")
target_include_directories(easyloggingpp SYSTEM PUBLIC "${easyloggingpp_dir}")
# Not ELPP_UNICODE: that build can throw while the DLL loads, which takes the host down.
# Not ELPP_THREAD_SAFE: its lock stays held when memory runs out in mid-line. The log has its own.
target_compile_definitions(easyloggingpp PUBLIC
  ELPP_NO_DEFAULT_LOG_FILE ELPP_DISABLE_DEFAULT_CRASH_HANDLING ELPP_DEBUG_ERRORS)

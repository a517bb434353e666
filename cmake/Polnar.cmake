# Each source folder is one static library; its sources are the folder's files,
# so adding a file needs no edit here. A folder without sources yet is an
# interface library, so its dependents still configure.
function(polnar_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.h"
       "${CMAKE_SOURCE_DIR}/${dir}/*.ui" "${CMAKE_SOURCE_DIR}/${dir}/*.qrc")
  list(FILTER _sources INCLUDE REGEX "\\.(cpp|ui|qrc)$")
  if(_sources)
    file(GLOB _all CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*")
    list(FILTER _all INCLUDE REGEX "\\.(cpp|h|ui|qrc)$")
    add_library(${name} STATIC ${_all})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One test program per test folder; every TEST in it becomes a CTest test.
# polnar_test(name dir LIBS ... [ENV VAR=value ...] [SQL] [CUPS])  SQL tests need the
# private MariaDB fixture, CUPS tests the private print servers (only one test may
# change the scratch server's queues, and it removes them again); ENV adds to the
# tests' environment.
function(polnar_test name dir)
  cmake_parse_arguments(T "SQL;CUPS" "" "LIBS;ENV" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp"
       "${CMAKE_SOURCE_DIR}/tests/${dir}/*.h")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} polnar_testsupport GTest::gtest GTest::gmock)
  # Fixtures sit in anonymous namespaces and gtest's test classes outside them; in a
  # unity build GCC takes the batched files for headers and would warn about that.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen;POLNAR_SOURCE_DIR=${CMAKE_SOURCE_DIR};POLNAR_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures" ${T_ENV})
  if(T_SQL)
    list(APPEND _env "POLNAR_SQL_SETTINGS=${POLNAR_SQL_SETTINGS}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES FIXTURES_REQUIRED mariadb RESOURCE_LOCK mariadb_${name})
  elseif(T_CUPS)
    list(APPEND _env "CUPS_SERVER=${POLNAR_CUPS_DIR}/cups.sock" "POLNAR_CUPS_DIR=${POLNAR_CUPS_DIR}"
         "POLNAR_CUPS_EMPTY_SERVER=${POLNAR_CUPS_EMPTY_DIR}/cups.sock"
         "POLNAR_CUPS_SCRATCH_SERVER=${POLNAR_CUPS_SCRATCH_DIR}/cups.sock")
    # One listener at a time can stand on the text queue's socket: printing tests run one by one.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES FIXTURES_REQUIRED cups RESOURCE_LOCK cups_queues)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
  # gtest_discover_tests (CMake 3.25) splits a list-valued property such as
  # ENVIRONMENT into separate arguments, so a script that ctest runs after the
  # discovery sets it.
  set(_env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${_env_script}" "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${_env}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_env_script}")
endfunction()

# Fails the configuration when target links `forbidden`, directly or through
# the libraries it links: keeps Qt Widgets out of the libraries that only read data.
function(polnar_forbid_link target forbidden)
  set(_pending ${target})
  set(_seen)
  while(_pending)
    list(POP_FRONT _pending _current)
    if(_current IN_LIST _seen OR NOT TARGET ${_current})
      continue()
    endif()
    list(APPEND _seen ${_current})
    if(_current STREQUAL forbidden)
      message(FATAL_ERROR "${target} must not link ${forbidden}")
    endif()
    get_target_property(_type ${_current} TYPE)
    set(_links)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_current} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_interface ${_current} INTERFACE_LINK_LIBRARIES)
    if(_interface)
      list(APPEND _links ${_interface})
    endif()
    list(APPEND _pending ${_links})
  endwhile()
endfunction()

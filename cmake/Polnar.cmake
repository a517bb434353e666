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
# polnar_test(name dir LIBS ... [SQL])  SQL tests need the private MariaDB fixture.
function(polnar_test name dir)
  cmake_parse_arguments(T "SQL" "" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp"
       "${CMAKE_SOURCE_DIR}/tests/${dir}/*.h")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} polnar_testsupport GTest::gtest GTest::gmock)
  set(_env "QT_QPA_PLATFORM=offscreen;POLNAR_SOURCE_DIR=${CMAKE_SOURCE_DIR};POLNAR_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
  if(T_SQL)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${_env};POLNAR_SQL_SETTINGS=${POLNAR_SQL_SETTINGS}"
                 FIXTURES_REQUIRED mariadb RESOURCE_LOCK mariadb_${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "${_env}")
  endif()
endfunction()

# One static library per source folder, with every .cpp of that folder (not of its sub-folders).
# Target name: the folder path with '/' turned into '_' (zqlibrary/common/code/core -> zqlibrary_common_code_core),
# also reachable under a short alias: the last folder name prefixed with "hoop_" (hoop_core).
function(hoop_add_folder dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  string(REPLACE "/" "_" _name ${dir})
  if(_srcs)
    add_library(${_name} STATIC ${_srcs})
  else()
    add_library(${_name} INTERFACE)
  endif()
  get_filename_component(_leaf ${dir} NAME)
  set(_alias hoop_${_leaf})
  if(dir MATCHES "^host/")
    set(_alias host_${_leaf})
  elseif(dir MATCHES "^tools/")
    set(_alias tools_${_leaf})
  elseif(dir MATCHES "^(common|basketball|hpl)/code(/.*)?$")
    # The game's three projects share folder names (menus, overlay): the alias keeps the project,
    # common/code -> common, hpl/code/menus -> hpl_menus.
    string(REGEX REPLACE "^(common|basketball|hpl)/code/?" "\\1/" _rest ${dir})
    string(REGEX REPLACE "/$" "" _rest ${_rest})
    string(REPLACE "/" "_" _alias ${_rest})
  endif()
  if(NOT _alias STREQUAL _name)
    add_library(${_alias} ALIAS ${_name})
  endif()
  set(_vis PUBLIC)
  if(NOT _srcs)
    set(_vis INTERFACE)
  endif()
  target_include_directories(${_name} ${_vis} ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/zqlibrary/common/code)
  # Remaining arguments: the targets this folder builds on.
  if(ARGN)
    target_link_libraries(${_name} ${_vis} ${ARGN})
  endif()
  if(_srcs)
    target_link_libraries(${_name} PUBLIC Threads::Threads)
  endif()
  set_property(GLOBAL APPEND PROPERTY HOOP_FOLDERS ${dir})
endfunction()

# One GoogleTest binary per test folder: every .cpp in tests/<dir>, linked with the given libraries.
function(hoop_add_test_folder dir)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  string(REPLACE "/" "_" _name ${dir})
  set(_name test_${_name})
  add_executable(${_name} ${_srcs})
  target_link_libraries(${_name} PRIVATE ${ARGN} hoop_test_support GTest::gtest GTest::gtest_main Threads::Threads)
  # Parsing the test framework's header is most of a test file's front-end time: once for all
  # test binaries, whose flags are the same (a precompiled header is tens of megabytes, one per
  # binary fills a small disk).
  get_property(_pch_owner GLOBAL PROPERTY HOOP_TEST_PCH_OWNER)
  if(_pch_owner)
    target_precompile_headers(${_name} REUSE_FROM ${_pch_owner})
  else()
    target_precompile_headers(${_name} PRIVATE <gtest/gtest.h>)
    set_property(GLOBAL PROPERTY HOOP_TEST_PCH_OWNER ${_name})
  endif()
  if(HOOP_TEST_BUILD)
    target_compile_options(${_name} PRIVATE -O0)
  endif()
  # CTest runs as many test processes as there are cores: a rasterizer fanning each draw out to
  # every core as well only makes them wait on one another.
  # A binary whose checks each take several processes or minutes names the properties that keep
  # them from starving the others (HOOP_TEST_PROPERTIES_<name>: PROCESSORS, LABELS, ...).
  set(_extra ${HOOP_TEST_PROPERTIES_${_name}})
  gtest_discover_tests(${_name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "HOOP_RASTER_THREADS=1" ${_extra})
  # Each discovered test runs in a process of its own, which hides state that one test leaves for
  # the next; the whole binary in one process, shuffled, shows it.
  # In the sanitizer tree a binary's computer games, one after another at the sanitizers' pace,
  # want more time.
  if(HOOP_SANITIZE)
    set(_whole_timeout 1800)
  else()
    set(_whole_timeout 900)
  endif()
  # A binary whose whole run would be the suite's long pole (HOOP_WHOLE_SHARDS_<name>) runs as that
  # many shards side by side, each shuffled in one process of its own.
  set(_shards 1)
  if(DEFINED HOOP_WHOLE_SHARDS_${_name})
    set(_shards ${HOOP_WHOLE_SHARDS_${_name}})
  endif()
  # The sanitizer tree's long poles are its own (HOOP_SANITIZE_WHOLE_SHARDS_<name>).
  if(HOOP_SANITIZE AND DEFINED HOOP_SANITIZE_WHOLE_SHARDS_${_name})
    set(_shards ${HOOP_SANITIZE_WHOLE_SHARDS_${_name}})
  endif()
  if(_shards LESS_EQUAL 1)
    add_test(NAME ${_name}_whole COMMAND ${_name} --gtest_shuffle --gtest_random_seed=1)
    set_tests_properties(${_name}_whole PROPERTIES TIMEOUT ${_whole_timeout} COST 1000 ENVIRONMENT "HOOP_RASTER_THREADS=1" ${_extra})
    return()
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(_i RANGE ${_last})
    add_test(NAME ${_name}_${_i}_whole COMMAND ${_name} --gtest_shuffle --gtest_random_seed=1)
    set_tests_properties(${_name}_${_i}_whole PROPERTIES TIMEOUT ${_whole_timeout} COST 1000
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_i};HOOP_RASTER_THREADS=1")
  endforeach()
endfunction()

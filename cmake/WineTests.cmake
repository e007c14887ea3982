# Under Wine a test program is one CTest test that runs all its tests: a
# Wine start costs more than most single tests, and a program that lists its
# tests at build time would need Wine to build. GoogleTest prints each
# failure in the test's output. Replaces GoogleTest's own function, so the
# test folders read the same for both systems.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg ""
    "TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY;DISCOVERY_TIMEOUT;DISCOVERY_MODE;TEST_LIST;XML_OUTPUT_DIR"
    "EXTRA_ARGS;PROPERTIES;TEST_FILTER")
  set(name ${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 ${arg_EXTRA_ARGS}
           WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  if(arg_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()

# ohm_test(NAME SECONDS COMMAND...) registers a test with a time limit, so a
# test that hangs is stopped and reported by name while the run goes on.
# SECONDS is what the test may take in the native build; the sanitizer build
# runs several times slower and the i686 build runs under qemu, so their
# limits are scaled.
if(OHMBROOK_SANITIZE)
  set(OHM_TEST_TIME_SCALE 4)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(OHM_TEST_TIME_SCALE 3)
else()
  set(OHM_TEST_TIME_SCALE 1)
endif()

function(ohm_test name seconds)
  add_test(NAME ${name} COMMAND ${ARGN})
  math(EXPR limit "${seconds} * ${OHM_TEST_TIME_SCALE}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${limit})
  # The battery history that the tool's reads keep goes into the build tree,
  # never into the home of whoever runs the tests. (Wine keeps the Windows
  # program's in its prefix, and there the variable names the settings
  # folder too.)
  if(NOT WIN32)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "OHMBROOK_STATE_DIR=${CMAKE_BINARY_DIR}/test-state")
  endif()
endfunction()

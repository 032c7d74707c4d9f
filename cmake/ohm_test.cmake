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
endfunction()

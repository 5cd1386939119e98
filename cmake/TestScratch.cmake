# Every test of a build tree writes its scratch files under that tree's tmp/, however ctest is
# started (a preset, --test-dir, or from an IDE), so two checkouts or the sanitizer build running
# at once never share or remove each other's files.
include(GoogleTest)
set(EIGHTBOOKS_TEST_SCRATCH ${CMAKE_BINARY_DIR}/tmp)
file(MAKE_DIRECTORY ${EIGHTBOOKS_TEST_SCRATCH})

# gtest_discover_tests with the scratch folder set; extra arguments pass through.
function(eightbooks_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 ${ARGN}
    PROPERTIES ENVIRONMENT "TMPDIR=${EIGHTBOOKS_TEST_SCRATCH}" ENVIRONMENT_MODIFICATION "TEST_TMPDIR=set:${EIGHTBOOKS_TEST_SCRATCH}")
endfunction()

# The same for the plain add_test tests of the calling folder; call it at the folder's end.
function(eightbooks_scratch_for_folder_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "TMPDIR=set:${EIGHTBOOKS_TEST_SCRATCH}" "TEST_TMPDIR=set:${EIGHTBOOKS_TEST_SCRATCH}")
  endif()
endfunction()

# maa_add_test_program(NAME target PREFIX prefix SOURCES file...
#                      [LIBRARIES lib...] [DEFINITIONS def...]
#                      [DEPENDS target...] [PROPERTIES name value...])
#
# A Google Test program whose tests ctest lists as PREFIX.Suite.Test, and
# value-parameterized cases as PREFIX.Instance/Suite.Test/CaseName: the
# names the cases are given, not the printed parameter, so that a name
# stays the same from one build to the next. DEPENDS names programs the
# tests run; PROPERTIES are set on every test (a TIMEOUT, say). A test's own
# headers are included by their path from the top of the tree
# ("vantrel/test/scripted_session.h").
function(maa_add_test_program)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;PREFIX"
                        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;PROPERTIES")
  if(NOT arg_NAME OR NOT arg_PREFIX OR NOT arg_SOURCES)
    message(FATAL_ERROR "maa_add_test_program needs NAME, PREFIX and SOURCES")
  endif()
  add_executable(${arg_NAME} ${arg_SOURCES})
  target_include_directories(${arg_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${arg_NAME} PRIVATE ${arg_LIBRARIES} maa_warnings GTest::gtest_main)
  if(arg_DEFINITIONS)
    target_compile_definitions(${arg_NAME} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${arg_NAME} ${arg_DEPENDS})
  endif()
  set(properties "")
  if(arg_PROPERTIES)
    set(properties PROPERTIES ${arg_PROPERTIES})
  endif()
  gtest_discover_tests(${arg_NAME}
    TEST_PREFIX "${arg_PREFIX}."
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    ${properties})
endfunction()

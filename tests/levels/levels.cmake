# Tests of the level tool (the collection reader, convert, check, solve, generate, evolve, use and
# reset) and of the shipped levels and their solutions.
add_executable(levels_tests
    ${CMAKE_CURRENT_LIST_DIR}/levels_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_cli_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_collection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_convert_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_manual_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_solve_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_replay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_ideas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_shipped_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_use_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/levels_generate_test.cpp
    ${TEST_SUPPORT}/exhaustive.cpp
)
# The exhaustive search of the support, which the fuzz target of solve shares, checks the solver's
# cut-offs and the generator.
get_filename_component(SHIPPED_LEVELS_DIR ${PROJECT_SOURCE_DIR}/levels ABSOLUTE)
target_compile_definitions(levels_tests PRIVATE SHIPPED_LEVELS_DIR="${SHIPPED_LEVELS_DIR}"
    LEVELS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}"
    MANUAL_PAGE="${LEVELS_MANUAL}")
target_link_libraries(levels_tests PRIVATE levels_lib GTest::gtest_main)
# The manual page made from the help is read by its test.
add_dependencies(levels_tests levels_manual_page)
# Failures at every call that puts the player's file in place, for a use that fails midway.
target_link_options(levels_tests PRIVATE -Wl,--wrap=mkstemp -Wl,--wrap=fchmod -Wl,--wrap=write
    -Wl,--wrap=fsync -Wl,--wrap=close -Wl,--wrap=rename)
# One process, so that the proofs of the shipped levels, a few seconds each, take one core at a
# time beside the window tests, whose waits a loaded machine can outlast.
add_test(NAME levels COMMAND levels_tests)
set_tests_properties(levels PROPERTIES LABELS unit)
# The proofs of the shipped levels are long searches of code that the small rooms' tests also run;
# the plain build runs them, and under the sanitizers they would take most of a minute more.
if(PELLIMAR_SANITIZE)
    set_tests_properties(levels PROPERTIES
        ENVIRONMENT "GTEST_FILTER=-EveryLevel/ShippedLevelProof.*:QuickProofs/ShippedLevelChanges.*:FormerLevelProof.*")
endif()
# use --set 2 from the build tree, with the tool where the build put it.
add_test(NAME levels_use_set_in_build
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:levels> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/use_set
    -DSET=${SHIPPED_LEVELS_DIR}/sets/2.txt -P ${CMAKE_CURRENT_LIST_DIR}/use_set_in_build.cmake)
set_tests_properties(levels_use_set_in_build PROPERTIES LABELS unit)

# The robustness checks: the start-up failure test, the leak session under valgrind, and the fuzz
# targets.

# The font library that cannot start, with the whole program run as main runs it.
add_executable(startup_tests ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seams.cpp)
target_link_libraries(startup_tests PRIVATE pellimar_core GTest::gtest_main)
target_link_options(startup_tests PRIVATE ${GAME_SEAMS} ${SURFACE_SEAMS} -Wl,--wrap=TTF_Init)
add_test(NAME startup_failures COMMAND startup_tests)
set_tests_properties(startup_failures PROPERTIES LABELS unit ENVIRONMENT "${DUMMY_SDL}")

# A long scripted session under valgrind: no leak and no memory error may come from the game.
# Valgrind cannot run a program built with the sanitizers, so the sanitized build leaves it out.
if(NOT PELLIMAR_SANITIZE)
    find_program(VALGRIND valgrind REQUIRED)
    add_executable(leak_session ${CMAKE_CURRENT_LIST_DIR}/leak/leak_session.cpp
        ${CMAKE_CURRENT_LIST_DIR}/seams.cpp ${CMAKE_CURRENT_LIST_DIR}/fixture.cpp
        ${CMAKE_CURRENT_LIST_DIR}/game_state.cpp)
    target_include_directories(leak_session PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(leak_session PRIVATE pellimar_core levels_lib GTest::gtest_main)
    target_link_options(leak_session PRIVATE ${GAME_SEAMS} ${SURFACE_SEAMS})
    target_compile_definitions(leak_session PRIVATE GAME_DIR="${GAME_DIR}")
    add_dependencies(leak_session game)
    add_test(NAME leak COMMAND ${VALGRIND} --tool=memcheck --leak-check=full
        --errors-for-leak-kinds=definite,indirect --error-exitcode=1
        --suppressions=${CMAKE_CURRENT_LIST_DIR}/leak/sdl.supp $<TARGET_FILE:leak_session>)
    set_tests_properties(leak PROPERTIES LABELS leak ENVIRONMENT "${DUMMY_SDL}")
endif()

# The fuzz targets, built in a configuration of their own with clang: tests/fuzz/run makes and
# runs them.
include(${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz.cmake)

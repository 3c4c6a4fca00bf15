# A long scripted session under valgrind: no leak and no memory error may come from the game.
# Valgrind cannot run a program built with the sanitizers, so the sanitized build leaves it out.
if(NOT PELLIMAR_SANITIZE)
    find_program(VALGRIND valgrind REQUIRED)
    add_executable(leak_session ${CMAKE_CURRENT_LIST_DIR}/leak_session.cpp
        ${GAME_TESTS}/seams.cpp ${TEST_SUPPORT}/sdl_stand_ins.cpp ${GAME_TESTS}/fixture.cpp
        ${TEST_SUPPORT}/game_state.cpp)
    target_include_directories(leak_session PRIVATE ${GAME_TESTS})
    target_link_libraries(leak_session PRIVATE pellimar_core levels_lib GTest::gtest_main)
    target_link_options(leak_session PRIVATE ${GAME_SEAMS} ${SURFACE_SEAMS})
    target_compile_definitions(leak_session PRIVATE GAME_DIR="${GAME_DIR}")
    add_dependencies(leak_session game)
    add_test(NAME leak COMMAND ${VALGRIND} --tool=memcheck --leak-check=full
        --errors-for-leak-kinds=definite,indirect --error-exitcode=1
        --suppressions=${CMAKE_CURRENT_LIST_DIR}/sdl.supp $<TARGET_FILE:leak_session>)
    set_tests_properties(leak PROPERTIES LABELS leak ENVIRONMENT "${DUMMY_SDL}")
endif()

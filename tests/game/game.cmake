# The game in-process on SDL's dummy drivers, with linker seams; the real executable without video;
# the start-up that fails; the pictures the picture maker writes.
set(GAME_TESTS ${CMAKE_CURRENT_LIST_DIR})
add_executable(game_tests
    ${GAME_TESTS}/seams.cpp ${TEST_SUPPORT}/sdl_stand_ins.cpp
    ${GAME_TESTS}/fixture.cpp
    ${GAME_TESTS}/screen_oracle.cpp
    ${GAME_TESTS}/shell_test.cpp
    ${GAME_TESTS}/level_test.cpp
    ${GAME_TESTS}/play_test.cpp
    ${GAME_TESTS}/menu_test.cpp
    ${GAME_TESTS}/solutions_test.cpp
    ${GAME_TESTS}/wait_test.cpp
    ${TEST_SUPPORT}/game_state.cpp
    ${TEST_SUPPORT}/board_text.cpp
    ${TEST_SUPPORT}/board_frame.cpp
)
# The level notation is read and written by the level tool's own reader and writer.
# The drawing oracle draws its frames with the X driver's picture type.
target_link_libraries(game_tests PRIVATE pellimar_core levels_lib xdriver GTest::gtest_main)
target_link_options(game_tests PRIVATE ${GAME_SEAMS} ${SURFACE_SEAMS})
target_compile_definitions(game_tests PRIVATE GAME_DIR="${GAME_DIR}"
    LEVELS_DIR="${PROJECT_SOURCE_DIR}/levels")
add_dependencies(game_tests game)
add_test(NAME game COMMAND game_tests)
set_tests_properties(game PROPERTIES LABELS unit ENVIRONMENT "${DUMMY_SDL}")

add_test(NAME exit_status_without_video COMMAND ${CMAKE_COMMAND}
    -DGAME=$<TARGET_FILE:pellimar> -DGAME_DIR=${GAME_DIR}
    -P ${GAME_TESTS}/exit_without_video.cmake)
set_tests_properties(exit_status_without_video PROPERTIES LABELS unit)


# The font library that cannot start, with the whole program run as main runs it.
add_executable(startup_tests ${GAME_TESTS}/startup_test.cpp ${GAME_TESTS}/seams.cpp
    ${TEST_SUPPORT}/sdl_stand_ins.cpp)
target_link_libraries(startup_tests PRIVATE pellimar_core GTest::gtest_main)
target_link_options(startup_tests PRIVATE ${GAME_SEAMS} ${SURFACE_SEAMS} -Wl,--wrap=TTF_Init)
add_test(NAME startup_failures COMMAND startup_tests)
set_tests_properties(startup_failures PROPERTIES LABELS unit ENVIRONMENT "${DUMMY_SDL}")

# The pictures that tools/make_assets writes into the game directory, checked as the game reads them.
add_executable(assets_tests ${GAME_TESTS}/assets_test.cpp)
target_link_libraries(assets_tests PRIVATE GTest::gtest_main pellimar_pictures)
target_include_directories(assets_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/make_assets)
target_compile_definitions(assets_tests PRIVATE GAME_DIR="${GAME_DIR}")
add_dependencies(assets_tests game_images)
add_test(NAME assets COMMAND assets_tests)
set_tests_properties(assets PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy")

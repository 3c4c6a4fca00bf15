# The pictures that tools/make_assets writes into the game directory, checked as the game reads them.
add_executable(assets_tests ${CMAKE_CURRENT_LIST_DIR}/assets_test.cpp)
target_link_libraries(assets_tests PRIVATE GTest::gtest_main pellimar_pictures)
target_include_directories(assets_tests PRIVATE ${PROJECT_SOURCE_DIR}/tools/make_assets)
target_compile_definitions(assets_tests PRIVATE GAME_DIR="${GAME_DIR}")
add_dependencies(assets_tests game_images)
add_test(NAME assets COMMAND assets_tests)
set_tests_properties(assets PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy")

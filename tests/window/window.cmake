# The end-to-end tests: the real game in a real X window (Xvfb), played through XTEST and checked
# frame by frame against the drawing oracle's frames, composed from the game's own pictures.
find_package(X11 REQUIRED)
if(NOT X11_Xtst_FOUND OR NOT X11_Xdamage_FOUND)
    message(FATAL_ERROR "the window tests need the XTEST and DAMAGE client libraries")
endif()
find_program(WINDOW_XVFB Xvfb REQUIRED)

# The library path of the other SDL 1.2 library (scripts/sdl12-compat prints it): when set, every
# window test runs a second time with the game loading that library instead. The tests themselves
# keep the library they were built with.
set(PELLIMAR_SDL12_COMPAT_PATH "" CACHE STRING "LD_LIBRARY_PATH that loads sdl12-compat")

# The X driver, shared by the window tests, the install tests' visit and the window benchmark.
add_library(xdriver STATIC ${TEST_SUPPORT}/xdriver/xdriver.cpp)
target_include_directories(xdriver PUBLIC ${TEST_SUPPORT})
target_link_libraries(xdriver PUBLIC X11::X11 X11::Xtst X11::Xdamage)

# The player's actions over the driver and the oracle's composer of their frames; the boards are
# read and written in the level notation by the level tool's reader and writer.
add_library(window_player STATIC ${CMAKE_CURRENT_LIST_DIR}/player.cpp
    ${CMAKE_CURRENT_LIST_DIR}/composer.cpp ${TEST_SUPPORT}/board_frame.cpp)
target_include_directories(window_player PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. ${TEST_SUPPORT})
target_link_libraries(window_player PUBLIC xdriver pellimar_core levels_lib)

# Each test starts its own X server and game.
include(GoogleTest)
add_executable(window_tests ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp)
target_link_libraries(window_tests PRIVATE window_player GTest::gtest_main)
target_compile_definitions(window_tests PRIVATE GAME_DIR="${GAME_DIR}"
    WINDOW_WORK="${CMAKE_CURRENT_BINARY_DIR}/window")
add_dependencies(window_tests game)
# The list of tests is read from the binary after the build, which a loaded machine may make wait
# longer than the 5 s it is given by default.
set(WINDOW_DISCOVERY_S 120)
gtest_discover_tests(window_tests TEST_PREFIX window. DISCOVERY_TIMEOUT ${WINDOW_DISCOVERY_S}
    PROPERTIES LABELS window TIMEOUT 300)
if(PELLIMAR_SDL12_COMPAT_PATH)
    gtest_discover_tests(window_tests TEST_PREFIX compat_window.
        DISCOVERY_TIMEOUT ${WINDOW_DISCOVERY_S} PROPERTIES LABELS window_compat
        TIMEOUT 300 ENVIRONMENT "PELLIMAR_GAME_LD_LIBRARY_PATH=${PELLIMAR_SDL12_COMPAT_PATH}")
endif()

# An installed game visited in a window, for the install tests.
add_executable(window_visit ${CMAKE_CURRENT_LIST_DIR}/visit.cpp)
target_link_libraries(window_visit PRIVATE window_player)

# The README's screenshots, taken by scripts/screenshots.
add_executable(window_screenshots ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(window_screenshots PRIVATE window_player png_writer)

# The end-to-end tests: the real game in a real X window (Xvfb), played with xdotool and checked
# against screenshots composed from the game's own pictures.
find_package(X11 REQUIRED)
foreach(tool Xvfb xdotool xwininfo import compare convert)
    find_program(WINDOW_TOOL_${tool} ${tool} REQUIRED)
endforeach()

# Sends the close request, times the game's end and holds the game in a pause.
add_executable(window_probe ${CMAKE_CURRENT_LIST_DIR}/window/probe.cpp)
target_link_libraries(window_probe PRIVATE X11::X11)

set(WINDOW_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/window)
set(WINDOW_WORK ${CMAKE_CURRENT_BINARY_DIR}/window)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${WINDOW_SCRIPTS}/data.sh ${WINDOW_SCRIPTS}/screens.sh)

# The library path of the other SDL 1.2 library (scripts/sdl12-compat prints it): when set, every
# window test runs a second time with the same game loading that library instead.
set(PELLIMAR_SDL12_COMPAT_PATH "" CACHE STRING "LD_LIBRARY_PATH that loads sdl12-compat")

# Each test starts its own X server and game.
function(add_window_test name script argument)
    set(command ${WINDOW_SCRIPTS}/${script} ${GAME_DIR} $<TARGET_FILE:window_probe>)
    add_test(NAME ${name} COMMAND ${command} ${WINDOW_WORK}/${name} ${argument})
    set_tests_properties(${name} PROPERTIES LABELS window TIMEOUT 300)
    if(PELLIMAR_SDL12_COMPAT_PATH)
        add_test(NAME compat_${name} COMMAND ${command} ${WINDOW_WORK}/compat_${name} ${argument})
        set_tests_properties(compat_${name} PROPERTIES LABELS window_compat TIMEOUT 300
            ENVIRONMENT "LD_LIBRARY_PATH=${PELLIMAR_SDL12_COMPAT_PATH}")
    endif()
endfunction()

foreach(scenario menus_and_play final_picture exit_button)
    add_window_test(window_flow_${scenario} flow.sh ${scenario})
endforeach()

execute_process(COMMAND ${WINDOW_SCRIPTS}/data.sh --list
    OUTPUT_VARIABLE WINDOW_DATA_CASES OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" WINDOW_DATA_CASES "${WINDOW_DATA_CASES}")
foreach(case ${WINDOW_DATA_CASES})
    add_window_test(window_data_${case} data.sh ${case})
endforeach()

# The X driver: shared by the window tests and the window benchmark.
if(NOT X11_Xtst_FOUND OR NOT X11_Xdamage_FOUND)
    message(FATAL_ERROR "the window tests need the XTEST and DAMAGE client libraries")
endif()
find_program(WINDOW_XVFB Xvfb REQUIRED)
add_library(xdriver STATIC ${CMAKE_CURRENT_LIST_DIR}/xdriver/xdriver.cpp)
target_include_directories(xdriver PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(xdriver PUBLIC X11::X11 X11::Xtst X11::Xdamage)

include(GoogleTest)
add_executable(window_tests window/window_test.cpp window/player.cpp board_frame.cpp)
target_link_libraries(window_tests PRIVATE xdriver pellimar_core GTest::gtest_main)
target_compile_definitions(window_tests PRIVATE GAME_DIR="${GAME_DIR}"
    WINDOW_WORK="${CMAKE_CURRENT_BINARY_DIR}/window-tests")
add_dependencies(window_tests game)
gtest_discover_tests(window_tests TEST_PREFIX window. PROPERTIES LABELS window TIMEOUT 300)
if(PELLIMAR_SDL12_COMPAT_PATH)
    gtest_discover_tests(window_tests TEST_PREFIX compat_window. PROPERTIES LABELS window_compat
        TIMEOUT 300 ENVIRONMENT "PELLIMAR_GAME_LD_LIBRARY_PATH=${PELLIMAR_SDL12_COMPAT_PATH}")
endif()

# The robustness checks: the start-up failure test, the leak session under valgrind, the fuzz target.

# The font library that cannot start, and the game's main compiled as a function the test calls.
set(GAME_MAIN_SOURCE ${PROJECT_SOURCE_DIR}/src/main.cpp)
set_source_files_properties(${GAME_MAIN_SOURCE} PROPERTIES COMPILE_DEFINITIONS main=pellimar_main)
add_executable(startup_tests ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp ${GAME_MAIN_SOURCE}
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
        ${CMAKE_CURRENT_LIST_DIR}/fuzz/flow.cpp ${CMAKE_CURRENT_LIST_DIR}/seams.cpp
        ${CMAKE_CURRENT_LIST_DIR}/fixture.cpp)
    target_include_directories(leak_session PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(leak_session PRIVATE pellimar_core GTest::gtest_main)
    target_link_options(leak_session PRIVATE ${GAME_SEAMS} ${SURFACE_SEAMS})
    target_compile_definitions(leak_session PRIVATE GAME_DIR="${GAME_DIR}")
    add_dependencies(leak_session game)
    add_test(NAME leak COMMAND ${VALGRIND} --tool=memcheck --leak-check=full
        --errors-for-leak-kinds=definite,indirect --error-exitcode=1
        --suppressions=${CMAKE_CURRENT_LIST_DIR}/leak/sdl.supp $<TARGET_FILE:leak_session>)
    set_tests_properties(leak PROPERTIES LABELS leak ENVIRONMENT "${DUMMY_SDL}"
        RESOURCE_LOCK busy_processor)
endif()

# The fuzz target, built in a configuration of its own with clang: tests/fuzz/run makes and runs it.
option(PELLIMAR_FUZZ "Build the fuzz target of the level loading and play (clang only)" OFF)
if(PELLIMAR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PELLIMAR_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    get_target_property(CORE_SOURCES pellimar_core SOURCES)
    list(TRANSFORM CORE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
    # The rules checked after every pass, built without coverage or sanitizers: the search is
    # guided by the game's code alone, and the checks' loops over the board, which only read
    # fixed grids, would cost more than the game's pass itself.
    add_library(fuzz_rules STATIC ${CMAKE_CURRENT_LIST_DIR}/fuzz/rules.cpp
        ${CMAKE_CURRENT_LIST_DIR}/board_text.cpp)
    target_include_directories(fuzz_rules PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_LIST_DIR})
    add_executable(fuzz_play ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_play.cpp
        ${CMAKE_CURRENT_LIST_DIR}/fuzz/flow.cpp ${CMAKE_CURRENT_LIST_DIR}/fuzz/sdl_seams.cpp
        ${CORE_SOURCES})
    target_include_directories(fuzz_play PRIVATE ${PROJECT_SOURCE_DIR}/src)
    # Tracing every comparison more than halves the speed of the board-wide loops of each pass,
    # and found no more in a minute; the edge counters still guide the search.
    target_compile_options(fuzz_play PRIVATE ${FUZZ_FLAGS} -fno-sanitize-coverage=trace-cmp)
    target_compile_definitions(fuzz_play PRIVATE GAME_DIR="${GAME_DIR}")
    target_link_options(fuzz_play PRIVATE ${FUZZ_FLAGS} -Wl,--wrap=SDL_Delay -Wl,--wrap=SDL_UpperBlit)
    target_link_libraries(fuzz_play PRIVATE fuzz_rules PkgConfig::SDL)
    add_dependencies(fuzz_play game)
endif()

# The fuzz targets of the game's level loading and play and of the level tool, built with clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (-DPELLIMAR_FUZZ=ON).
option(PELLIMAR_FUZZ "Build the fuzz targets of the game and the level tool (clang only)" OFF)
if(NOT PELLIMAR_FUZZ)
    return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELLIMAR_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
endif()
set(FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
# Of the undefined behaviour checks, those that AddressSanitizer already makes or that cannot
# apply are left out. It checks every access, so that an access through a null pointer, past an
# object or through a pointer gone out of its object is reported either way (null, object-size,
# pointer-overflow: the last adds only the forming of a pointer that wraps around the address
# space); the code reads memory only as what it is (alignment); and no class of ours is
# polymorphic (vptr). Together they took more than a quarter of the use target's time. The
# checks of indices into arrays of fixed size (bounds), which see a cell beyond its row inside one
# of the game's grids, stay with all the others. They do not see into the standard library's
# arrays, which hold the level tool's boards, grids and lists of cells inside other records, where
# an index past one lands in the next and no red zone lies between: the library checks every
# index into its containers itself (_GLIBCXX_ASSERTIONS), for 7 to 15% of those targets' time.
set(LIBRARY_CHECKS -D_GLIBCXX_ASSERTIONS)
set(SANITIZER_FLAGS -fsanitize=address,undefined
    -fno-sanitize=null,alignment,object-size,pointer-overflow,vptr -fno-sanitize-recover=all
    -fno-omit-frame-pointer ${LIBRARY_CHECKS})
set(FUZZ_FLAGS -fsanitize=fuzzer ${SANITIZER_FLAGS})

# The targets' own support: the rules checked after every pass of play, the board's text, the
# scratch files, the messages read back, the stream findings go to and the exhaustive search that
# checks the solver. Built without coverage or sanitizers: the search is guided by the code under
# test alone, and the checks' loops over the board, which only read fixed grids, would cost more
# than the game's pass itself.
add_library(fuzz_support STATIC ${FUZZ_DIR}/rules.cpp ${FUZZ_DIR}/scratch.cpp
    ${FUZZ_DIR}/messages.cpp ${FUZZ_DIR}/report.cpp
    ${TEST_SUPPORT}/exhaustive.cpp ${TEST_SUPPORT}/board_text.cpp ${TEST_SUPPORT}/game_state.cpp)
# Its copies of the standard library's functions check their indices as the targets' do.
target_compile_options(fuzz_support PRIVATE ${LIBRARY_CHECKS})
target_include_directories(fuzz_support PUBLIC ${PROJECT_SOURCE_DIR}/src ${FUZZ_DIR}
    ${TEST_SUPPORT})
# The board's text of the support is read by the level tool's library.
target_link_libraries(fuzz_support PUBLIC levels_lib PkgConfig::SDL)

# Play: the game's library compiled into the target, its pauses, waits, pixel copies and
# repeated picture reads cut by seams.
get_target_property(CORE_SOURCES pellimar_core SOURCES)
get_target_property(PICTURE_SOURCES pellimar_pictures SOURCES)
list(APPEND CORE_SOURCES ${PICTURE_SOURCES})
list(TRANSFORM CORE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
# The seams are support too, built without coverage like the rest of it.
add_library(fuzz_seams STATIC ${FUZZ_DIR}/sdl_seams.cpp ${TEST_SUPPORT}/sdl_stand_ins.cpp)
target_compile_options(fuzz_seams PRIVATE ${LIBRARY_CHECKS})
target_link_libraries(fuzz_seams PRIVATE fuzz_support PkgConfig::SDL)
add_executable(fuzz_play ${FUZZ_DIR}/fuzz_play.cpp ${CORE_SOURCES})
# Tracing every comparison more than halves the speed of the board-wide loops of each pass, and
# found no more in a minute; the edge counters still guide the search.
target_compile_options(fuzz_play PRIVATE ${FUZZ_FLAGS} -fno-sanitize-coverage=trace-cmp)
target_compile_definitions(fuzz_play PRIVATE GAME_DIR="${GAME_DIR}")
target_link_options(fuzz_play PRIVATE ${FUZZ_FLAGS} -Wl,--wrap=SDL_Delay -Wl,--wrap=poll
    -Wl,--wrap=SDL_Init -Wl,--wrap=SDL_Quit -Wl,--wrap=SDL_SetVideoMode -Wl,--wrap=TTF_Init
    -Wl,--wrap=TTF_Quit -Wl,--wrap=TTF_OpenFont -Wl,--wrap=TTF_CloseFont -Wl,--wrap=SDL_UpperBlit
    -Wl,--wrap=SDL_RWFromFile -Wl,--wrap=SDL_LoadBMP_RW -Wl,--wrap=SDL_DisplayFormat)
target_link_libraries(fuzz_play PRIVATE fuzz_support fuzz_seams PkgConfig::SDL X11::X11)
add_dependencies(fuzz_play game)

# The level tool: its own library, instrumented in this build, shared by its four targets (and
# by the support's reading of boards).
target_compile_options(levels_lib PRIVATE -fsanitize=fuzzer-no-link ${SANITIZER_FLAGS})
target_link_options(levels_lib INTERFACE ${SANITIZER_FLAGS})
foreach(target fuzz_convert fuzz_check fuzz_solve fuzz_use)
    add_executable(${target} ${FUZZ_DIR}/${target}.cpp)
    target_compile_options(${target} PRIVATE ${FUZZ_FLAGS})
    target_link_options(${target} PRIVATE ${FUZZ_FLAGS})
    target_link_libraries(${target} PRIVATE levels_lib fuzz_support)
endforeach()

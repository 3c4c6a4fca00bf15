# The web game in Debian's headless Chromium (tests/web/): scripts/web builds the page into the
# folder PELLIMAR_WEB_SITE, from the game folder PELLIMAR_WEB_GAME_DIR; the frames' writer composes
# the oracle's frames from that folder, and node's test runner plays them through puppeteer-core,
# installed by scripts/web-modules into PELLIMAR_NODE_MODULES.
set(PELLIMAR_WEB_SITE "" CACHE PATH "The web game's folder, built by scripts/web")
set(PELLIMAR_WEB_GAME_DIR "" CACHE PATH "The game folder that the web game was built from")
set(PELLIMAR_NODE_MODULES "" CACHE PATH "The node modules of tests/web/package-lock.json")

add_executable(web_frames ${CMAKE_CURRENT_LIST_DIR}/frames.cpp)
target_link_libraries(web_frames PRIVATE window_player)

if(PELLIMAR_WEB_SITE)
    find_program(WEB_NODE node REQUIRED)
    add_test(NAME web
        COMMAND ${WEB_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/web.test.js)
    # Alone: Chromium's start and the page's frames load the machine enough to hold up the
    # window tests' window manager.
    set_tests_properties(web PROPERTIES LABELS web TIMEOUT 900 RUN_SERIAL TRUE ENVIRONMENT
        "NODE_PATH=${PELLIMAR_NODE_MODULES};PELLIMAR_WEB_SITE=${PELLIMAR_WEB_SITE};PELLIMAR_WEB_GAME_DIR=${PELLIMAR_WEB_GAME_DIR};PELLIMAR_WEB_FRAMES=$<TARGET_FILE:web_frames>;PELLIMAR_LEVELS_TOOL=$<TARGET_FILE:levels>;PELLIMAR_LEVELS_DIR=${PROJECT_SOURCE_DIR}/levels;PELLIMAR_WEB_WORK=${CMAKE_CURRENT_BINARY_DIR}/web")
endif()

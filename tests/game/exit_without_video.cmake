# Runs the game with a video driver that does not exist and expects exit status 1 and one line on
# stderr saying what failed.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=nosuch ${GAME}
    WORKING_DIRECTORY ${GAME_DIR}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "expected exit status 1 without video, got '${status}'")
endif()
if(NOT "${out}" STREQUAL "" OR NOT err MATCHES "^pellimar: cannot start SDL: [^\n]+\n$")
    message(FATAL_ERROR "expected one line on stderr naming the failure, got '${out}${err}'")
endif()

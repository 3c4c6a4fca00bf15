# Runs the game with a video driver that does not exist and expects exit status 1.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=nosuch ${GAME}
    WORKING_DIRECTORY ${GAME_DIR}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "expected exit status 1 without video, got '${status}'")
endif()
if(NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "expected nothing printed, got '${out}${err}'")
endif()

# Runs the level tool where the build put it, as scripts/play leaves it, and plays the second set:
# use --set 2 must find the set by the tool's own rule and write what convert makes of it.
set(home ${WORK}/home)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${home})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home} ${TOOL} use --set 2
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
set(written ${home}/.local/share/pellimar/fisiere/nivel.in)
if(NOT status EQUAL 0 OR NOT "${err}" STREQUAL "" OR NOT out MATCHES "\nwrote ${written}\n$")
    message(FATAL_ERROR "use --set 2 in the build tree: status '${status}', '${out}${err}'")
endif()
execute_process(
    COMMAND ${TOOL} convert ${WORK}/second.in ${SET}
    RESULT_VARIABLE status)
file(READ ${written} played)
file(READ ${WORK}/second.in converted)
if(NOT status EQUAL 0 OR NOT played STREQUAL converted)
    message(FATAL_ERROR "use --set 2 wrote another file than convert makes of ${SET}")
endif()
file(REMOVE_RECURSE ${WORK})

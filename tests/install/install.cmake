# The install tests: the install rules staged in a DESTDIR, then the Debian package that
# scripts/package makes, its checks, and a real install, start and purge of it (as root only).
foreach(tool dpkg-deb lintian desktop-file-validate appstreamcli man identify realpath)
    find_program(INSTALL_TOOL_${tool} ${tool} REQUIRED)
endforeach()

set(INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})
set(INSTALL_WORK ${CMAKE_CURRENT_BINARY_DIR}/install)
set(PACKAGE_FILE ${PROJECT_SOURCE_DIR}/build-package/pellimar_${PROJECT_VERSION}_amd64.deb)
# A test that cannot run here (the real install needs root) ends with this status.
set(INSTALL_SKIP_STATUS 77)

add_test(NAME install_staged
    COMMAND ${INSTALL_SCRIPTS}/staged.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:window_visit>
            ${INSTALL_WORK}/staged ${GAME_FONT_SOURCE} ${PROJECT_SOURCE_DIR}/levels)
# It plays the game in a window, as the window tests do.
set_tests_properties(install_staged PROPERTIES LABELS "install;window" TIMEOUT 300)

# The launcher and the level tool as installed, the game replaced by a stand-in: no window.
add_test(NAME install_launcher
    COMMAND ${INSTALL_SCRIPTS}/launcher.sh ${CMAKE_BINARY_DIR} ${INSTALL_WORK}/launcher)
set_tests_properties(install_launcher PROPERTIES LABELS install TIMEOUT 120)

# The package is built once, by the script a developer runs, and shared by the tests after it.
add_test(NAME package_build COMMAND ${PROJECT_SOURCE_DIR}/scripts/package)
set_tests_properties(package_build PROPERTIES LABELS install TIMEOUT 900 FIXTURES_SETUP package)

function(add_package_test case)
    add_test(NAME package_${case}
        COMMAND ${INSTALL_SCRIPTS}/package.sh ${PACKAGE_FILE} $<TARGET_FILE:window_visit>
                ${INSTALL_WORK}/${case} ${case})
    set_tests_properties(package_${case} PROPERTIES LABELS install TIMEOUT 300
        FIXTURES_REQUIRED package SKIP_RETURN_CODE ${INSTALL_SKIP_STATUS}
        ENVIRONMENT PELLIMAR_VERSION=${PROJECT_VERSION})
endfunction()

add_package_test(contents)
add_package_test(lintian)
add_package_test(metadata)
# It installs into /usr, plays the installed game in a window and purges the package; another
# run's install of the package on the machine may come first, and it waits for that.
add_package_test(install)
set_tests_properties(package_install PROPERTIES LABELS "install;window" TIMEOUT 1500)

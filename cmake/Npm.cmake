# demo_npm_ci(PACKAGE_DIR INSTALL_DIR WHAT): installs the npm packages that PACKAGE_DIR's
# package.json names, exactly as its lockfile has them, into INSTALL_DIR/node_modules, whose
# .package-lock.json is the custom command's output for others to depend on.
find_program(DEMOS_NPM npm REQUIRED)
function(demo_npm_ci PACKAGE_DIR INSTALL_DIR WHAT)
    add_custom_command(
        OUTPUT ${INSTALL_DIR}/node_modules/.package-lock.json
        COMMAND ${CMAKE_COMMAND} -E copy ${PACKAGE_DIR}/package.json ${PACKAGE_DIR}/package-lock.json
                ${INSTALL_DIR}
        COMMAND ${DEMOS_NPM} ci --no-audit --no-fund --loglevel=error
        WORKING_DIRECTORY ${INSTALL_DIR}
        DEPENDS ${PACKAGE_DIR}/package.json ${PACKAGE_DIR}/package-lock.json
        COMMENT "Installing ${WHAT}")
endfunction()

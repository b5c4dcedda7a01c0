# The web build played in headless Chromium emulating a phone (tests/web/*.mjs, driven by
# puppeteer-core from package.json). web.site builds the web preset and puts its site
# together first; it fails, not skips, when the toolchain is missing, so that a machine
# without emscripten cannot pass by running nothing. The sanitizer and fuzz builds leave
# these out: the page runs the same wasm whichever native build runs the tests.
if(FORTYDAYS_SANITIZE OR FORTYDAYS_FUZZ OR EMSCRIPTEN)
    return()
endif()

set(WEB_SITE ${PROJECT_SOURCE_DIR}/build/web/site)
find_program(NODE_EXECUTABLE node)
if(NOT NODE_EXECUTABLE)
    set(NODE_EXECUTABLE node)
endif()

add_test(NAME web.site
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/build_site.sh ${PROJECT_SOURCE_DIR}
                 $<TARGET_FILE:fortydays-icon> ${WEB_SITE})
set_tests_properties(web.site PROPERTIES FIXTURES_SETUP web_site TIMEOUT 1800)

function(web_test name)
    add_test(NAME ${name} COMMAND ${NODE_EXECUTABLE} ${ARGN})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED web_site TIMEOUT 600)
endfunction()

file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/e2e/*.script)
foreach(script ${E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    web_test(web.e2e.${name} ${CMAKE_CURRENT_SOURCE_DIR}/e2e.mjs ${WEB_SITE} ${script})
endforeach()
web_test(web.touch ${CMAKE_CURRENT_SOURCE_DIR}/touch.mjs ${WEB_SITE} $<TARGET_FILE:fortydays>)
web_test(web.offline ${CMAKE_CURRENT_SOURCE_DIR}/offline.mjs ${WEB_SITE})
web_test(web.savekill ${CMAKE_CURRENT_SOURCE_DIR}/savekill.mjs ${WEB_SITE} $<TARGET_FILE:fortydays-son>)
web_test(web.resume ${CMAKE_CURRENT_SOURCE_DIR}/resume.mjs ${WEB_SITE})

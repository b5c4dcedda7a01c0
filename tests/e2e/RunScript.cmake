# Runs one script: fortydays --headless --script SCRIPT --data-dir DATA_DIR --seed 1, the
# data directory emptied first. Passes when the game exits 0, or, for a script with a
# "# fails with: MESSAGE" line, when it exits 1 with MESSAGE on standard error. Each line
# "# writes: GLOB" asks for a PNG file matching GLOB in the data directory afterwards.
# With -DFLOOR="SIZE SQUEEZED" the script runs at a phone's text floor ("text-floor" as
# its first line, so the lines a script names shift by one).
file(REMOVE_RECURSE ${DATA_DIR})
if(FLOOR)
    file(READ ${SCRIPT} body)
    set(SCRIPT ${DATA_DIR}.script)
    file(WRITE ${SCRIPT} "text-floor ${FLOOR}\n${body}")
endif()
file(STRINGS ${SCRIPT} expected REGEX "^# fails with: ")
file(STRINGS ${SCRIPT} written REGEX "^# writes: ")
# A line "# ruleset: NAME" plays the script's new games by those rules.
file(STRINGS ${SCRIPT} ruleset REGEX "^# ruleset: ")
set(extra)
if(ruleset)
    string(REPLACE "# ruleset: " "" ruleset "${ruleset}")
    set(extra --ruleset ${ruleset})
endif()
# A line "# guide: on" has the guide open by itself in a first game, as for a person in
# the window or the browser.
file(STRINGS ${SCRIPT} guide REGEX "^# guide: on$")
if(guide)
    list(APPEND extra --guide)
endif()
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${DATA_DIR} --seed 1
                        ${extra}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(expected)
    string(REPLACE "# fails with: " "" expected "${expected}")
    string(FIND "${err}" "${expected}" at)
    if(NOT status EQUAL 1 OR at EQUAL -1)
        message(FATAL_ERROR "expected exit 1 with '${expected}', got ${status}:\n${err}")
    endif()
elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "exit ${status}:\n${err}")
endif()
foreach(glob IN LISTS written)
    string(REPLACE "# writes: " "" glob "${glob}")
    file(GLOB found ${DATA_DIR}/${glob})
    if(NOT found)
        message(FATAL_ERROR "no file ${glob} in ${DATA_DIR}:\n${out}${err}")
    endif()
    foreach(file IN LISTS found)
        file(READ ${file} signature LIMIT 8 HEX)
        if(NOT signature STREQUAL "89504e470d0a1a0a")
            message(FATAL_ERROR "${file} is not a PNG")
        endif()
    endforeach()
endforeach()

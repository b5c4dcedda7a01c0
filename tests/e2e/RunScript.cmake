# Runs one script: fortydays --headless --script SCRIPT --data-dir DATA_DIR --seed 1, the
# data directory emptied first. Passes when the game exits 0, or, for a script with a
# "# fails with: MESSAGE" line, when it exits 1 with MESSAGE on standard error.
file(REMOVE_RECURSE ${DATA_DIR})
file(STRINGS ${SCRIPT} expected REGEX "^# fails with: ")
execute_process(COMMAND ${GAME} --headless --script ${SCRIPT} --data-dir ${DATA_DIR} --seed 1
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

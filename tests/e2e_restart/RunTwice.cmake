# Plays FIRST, then SECOND, each as its own run of the game, headless with --seed 1, on one
# data directory emptied before the first. Passes when both runs exit 0.
file(REMOVE_RECURSE ${DATA_DIR})
foreach(script ${FIRST} ${SECOND})
    execute_process(COMMAND ${GAME} --headless --script ${script} --data-dir ${DATA_DIR} --seed 1
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${script}:\n${out}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${script}: exit ${status}:\n${err}")
    endif()
endforeach()

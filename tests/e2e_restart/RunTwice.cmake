# Plays FIRST, then SECOND, each as its own run of the game, headless with --seed 1, on one
# data directory emptied before the first. Passes when both runs exit 0.
# A line "# guide: on" in FIRST has both runs open the guide by itself in a first game.
file(REMOVE_RECURSE ${DATA_DIR})
file(STRINGS ${FIRST} guide REGEX "^# guide: on$")
set(extra)
if(guide)
    set(extra --guide)
endif()
foreach(script ${FIRST} ${SECOND})
    execute_process(COMMAND ${GAME} --headless --script ${script} --data-dir ${DATA_DIR} --seed 1
                            ${extra}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${script}:\n${out}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${script}: exit ${status}:\n${err}")
    endif()
endforeach()

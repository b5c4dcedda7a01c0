# fortydays --replay on replays fortydays-sim wrote: the score the simulator reached is
# printed and verifies, another score fails, and a replay changed by hand (one purchase
# made larger than the cash allows) is refused.
#   cmake -DGAME=... -DSIM=... -DWORK=... -P RunReplay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SIM} --games 3 --bot greedy --bot expert --replays ${WORK}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "fortydays-sim --replays failed: ${status}")
endif()
foreach(name greedy-1 greedy-2 expert-3)
    set(replay ${WORK}/${name}.son)
    file(READ ${replay} text)
    string(REGEX MATCH "\"Score\":(-?[0-9]+)" found "${text}")
    set(score ${CMAKE_MATCH_1})
    execute_process(COMMAND ${GAME} --replay ${replay} --verify ${score}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out MATCHES "^score ${score}\ndays [0-9]+\n$")
        message(FATAL_ERROR "${name}: status ${status}, out '${out}', err '${err}'")
    endif()
    math(EXPR wrong "${score} + 1")
    execute_process(COMMAND ${GAME} --replay ${replay} --verify ${wrong}
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT status EQUAL 1 OR NOT err MATCHES "not ${wrong}")
        message(FATAL_ERROR "${name}: a wrong score gave status ${status}, '${err}'")
    endif()
endforeach()

# Games of the harder rules verify by those rules (the classic ones score them otherwise).
file(MAKE_DIRECTORY ${WORK}/hard)
execute_process(COMMAND ${SIM} --ruleset hard --games 3 --bot expert --replays ${WORK}/hard
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "fortydays-sim --ruleset hard --replays failed: ${status}")
endif()
foreach(seed 1 2 3)
    set(replay ${WORK}/hard/expert-${seed}.son)
    file(READ ${replay} text)
    string(REGEX MATCH "\"Score\":(-?[0-9]+)" found "${text}")
    execute_process(COMMAND ${GAME} --replay ${replay} --verify ${CMAKE_MATCH_1}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "hard expert-${seed}: status ${status}, out '${out}', err '${err}'")
    endif()
endforeach()
string(REPLACE "\"Kind\":1,\"Actions\"" "\"Kind\":7,\"Actions\"" unknown "${text}")
file(WRITE ${WORK}/unknown-rules.son "${unknown}")
execute_process(COMMAND ${GAME} --replay ${WORK}/unknown-rules.son
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "rules this game does not know")
    message(FATAL_ERROR "a replay of unknown rules gave status ${status}, '${err}'")
endif()

file(READ ${WORK}/greedy-1.son text)
string(REGEX REPLACE "\"Kind\":1,(\"Good\":[0-9]+),\"Units\":[0-9]+" "\"Kind\":1,\\1,\"Units\":99999999"
       tampered "${text}")
if(tampered STREQUAL text)
    message(FATAL_ERROR "greedy-1 has no purchase to change")
endif()
file(WRITE ${WORK}/tampered.son "${tampered}")
execute_process(COMMAND ${GAME} --replay ${WORK}/tampered.son
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "cannot be taken")
    message(FATAL_ERROR "a tampered replay gave status ${status}, out '${out}', err '${err}'")
endif()
file(WRITE ${WORK}/garbage.son "{\"Seed\":")
execute_process(COMMAND ${GAME} --replay ${WORK}/garbage.son
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "holds no replay")
    message(FATAL_ERROR "a damaged replay gave status ${status}, '${err}'")
endif()

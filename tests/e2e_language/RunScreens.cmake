# Plays the pictures' script through every screen, its screenshot lines left out so that
# nothing is written beside the documentation, from a leaderboard with rows to show.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(COPY_FILE ${BOARD} ${DATA_DIR}/save.son)
# Read as UTF-8: otherwise the Chinese of a line (the name typed) is dropped as unprintable.
file(STRINGS ${SCREENS} lines ENCODING UTF-8)
# With -DFLOOR="SIZE SQUEEZED", at a phone's text floor.
set(script "")
if(FLOOR)
    set(script "text-floor ${FLOOR}\n")
endif()
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^screenshot ")
        string(APPEND script "${line}\n")
    endif()
endforeach()
set(walk ${DATA_DIR}.script)
file(WRITE ${walk} "${script}")
execute_process(COMMAND ${GAME} --headless --script ${walk} --data-dir ${DATA_DIR} --seed 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit ${status}:\n${out}${err}")
endif()

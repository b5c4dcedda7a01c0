# A goods name holding a terminal's escape sequences is dumped written out, never as it is.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(ASCII 27 esc)
string(ASCII 7 bel)
file(WRITE ${WORK}/item_tbitem.tsv
     "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n1\ta${esc}]0;owned${bel}b${esc}[2J\t10\t30\ttrue\tfalse\n")
execute_process(COMMAND ${TOOL} build -o ${WORK}/out ${WORK}/item_tbitem.tsv RESULT_VARIABLE built)
execute_process(COMMAND ${TOOL} dump ${WORK}/out/item_tbitem.bytes RESULT_VARIABLE dumped
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT built EQUAL 0 OR NOT dumped EQUAL 0)
    message(FATAL_ERROR "build ${built}, dump ${dumped}: ${err}")
endif()
string(FIND "${out}" "${esc}" raw)
if(NOT raw EQUAL -1 OR NOT out MATCHES "name:a\\\\x1B\\]0;owned\\\\x07b\\\\x1B\\[2J,")
    message(FATAL_ERROR "the name is not written out:\n${out}")
endif()

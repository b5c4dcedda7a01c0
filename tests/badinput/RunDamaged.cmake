# Runs the built game on damaged input. CASE=save: FIXTURE as the save file; the game must
# exit 0 with a warning, keep FIXTURE's bytes in save.son.bad and write a fresh save.son;
# on a second damaged save it keeps both.
# CASE=table: a copy of the resources whose goods table is cut in half; the game must run on
# the uncut copy and exit 1 naming the table on the cut one.
function(run_game expected)
    execute_process(COMMAND ${GAME} --headless --frames 3 ${ARGN}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(output "${out}${err}" PARENT_SCOPE)
    if(NOT status EQUAL expected)
        message(FATAL_ERROR "exit ${status}, not ${expected}:\n${out}${err}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)

if(CASE STREQUAL "save")
    configure_file(${FIXTURE} ${WORK}/data/save.son COPYONLY)
    run_game(0 --data-dir ${WORK}/data)
    if(NOT output MATCHES "存档无法使用[^\n]*save\\.son\\.bad")
        message(FATAL_ERROR "no warning about the set-aside save:\n${output}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIXTURE} ${WORK}/data/save.son.bad
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "save.son.bad does not hold the damaged file's bytes")
    endif()
    file(READ ${WORK}/data/save.son fresh)
    if(NOT fresh STREQUAL "{\"SaveActor\":[\"List<Actor>\"],\"FullName\":\"Dictionary<string,any>\"}")
        message(FATAL_ERROR "save.son is not a fresh store: ${fresh}")
    endif()
    # A second damaged save is kept beside the first, which moves on to save.son.bad.1.
    file(WRITE ${WORK}/data/save.son "{\"second damaged save\"")
    run_game(0 --data-dir ${WORK}/data)
    file(READ ${WORK}/data/save.son.bad second)
    if(NOT second STREQUAL "{\"second damaged save\"")
        message(FATAL_ERROR "save.son.bad does not hold the second damaged save: ${second}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIXTURE} ${WORK}/data/save.son.bad.1
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "the first damaged save is not kept as save.son.bad.1")
    endif()
elseif(CASE STREQUAL "table")
    file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
    file(COPY ${GENERATED}/ DESTINATION ${WORK}/res)
    run_game(0 --resources ${WORK}/res --data-dir ${WORK}/data)
    set(table ${WORK}/res/Tables/item_tbitem.bytes)
    file(SIZE ${table} size)
    math(EXPR half "${size} / 2")
    execute_process(COMMAND head -c ${half} ${GENERATED}/Tables/item_tbitem.bytes
                    OUTPUT_FILE ${table} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot cut ${table}")
    endif()
    run_game(1 --resources ${WORK}/res --data-dir ${WORK}/data)
    if(NOT output MATCHES "table file item_tbitem: read past end")
        message(FATAL_ERROR "the error does not name the cut table:\n${output}")
    endif()
elseif(CASE STREQUAL "scene")
    file(COPY ${RESOURCES}/ DESTINATION ${WORK}/res)
    file(COPY ${GENERATED}/ DESTINATION ${WORK}/res)
    set(scene ${WORK}/res/Scenes/Main.xml)
    file(READ ${scene} whole)
    # Each damage: what is cut from the scene (or the resource removed) | the line.
    set(damages
        "<StorySystem/>|the scene Scenes/Main has no StorySystem"
        "<ActorSystem/>|the scene Scenes/Main has no ActorSystem"
        " music=\"music\"|the scene Scenes/Main sets no music on its AudioSystem"
        " sound=\"sound\"|the scene Scenes/Main sets no sound on its AudioSystem"
        "UIPrefabs/Trade/PanelTrade|the resource UIPrefabs/Trade/PanelTrade is missing"
        "UIPrefabs/Main/ControlGood|the resource UIPrefabs/Main/ControlGood is missing")
    foreach(damage IN LISTS damages)
        string(FIND "${damage}" "|" bar)
        string(SUBSTRING "${damage}" 0 ${bar} cut)
        math(EXPR from "${bar} + 1")
        string(SUBSTRING "${damage}" ${from} -1 line)
        if(cut MATCHES "^UIPrefabs/")
            file(RENAME ${WORK}/res/${cut}.xml ${WORK}/res/${cut}.xml.away)
        else()
            string(FIND "${whole}" "${cut}" at)
            if(at EQUAL -1)
                message(FATAL_ERROR "'${cut}' is not in the scene")
            endif()
            string(REPLACE "${cut}" "" damaged "${whole}")
            file(WRITE ${scene} "${damaged}")
        endif()
        execute_process(COMMAND ${GAME} --headless --frames 3 --resources ${WORK}/res
                                --data-dir ${WORK}/data
                        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
        if(NOT status EQUAL 1 OR NOT err STREQUAL "${line}\n")
            message(FATAL_ERROR "without '${cut}': exit ${status}, not 1 with '${line}':\n${out}${err}")
        endif()
        if(cut MATCHES "^UIPrefabs/")
            file(RENAME ${WORK}/res/${cut}.xml.away ${WORK}/res/${cut}.xml)
        else()
            file(WRITE ${scene} "${whole}")
        endif()
    endforeach()
    run_game(0 --resources ${WORK}/res --data-dir ${WORK}/data)
else()
    message(FATAL_ERROR "unknown CASE ${CASE}")
endif()

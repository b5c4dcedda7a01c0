# Runs the built game on damaged input. CASE=save: FIXTURE as the save file; the game must
# exit 0 with a warning, keep FIXTURE's bytes in save.son.bad and write a fresh save.son;
# on a second damaged save it keeps both.
# CASE=table: a copy of the resources whose goods table is cut in half; the game must run on
# the uncut copy and exit 1 naming the table on the cut one. CASE=scene: copies of the
# first scene with a part missing, or crafted to nest or grow without end.
# CASE=unmovable: a damaged save that cannot be set aside. CASE=font: a remembered font
# that does not open. CASE=relative: a data folder named relative to the current one.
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
    # Scenes crafted to nest without end or to make objects without end: one line, exit 1,
    # neither a crash nor minutes of work.
    string(REPEAT "<Object>\n" 50000 deep)
    string(REPEAT "<Object><Data/></Object>" 200000 many)
    set(crafted "<Scene>${deep}</Scene>|Main.xml:[0-9]+: elements nest deeper than 256 levels"
                "<Scene>${many}</Scene>|Main.xml:1: more than 20000 elements")
    foreach(craft IN LISTS crafted)
        string(FIND "${craft}" "|" bar)
        string(SUBSTRING "${craft}" 0 ${bar} text)
        math(EXPR from "${bar} + 1")
        string(SUBSTRING "${craft}" ${from} -1 line)
        file(WRITE ${scene} "${text}")
        execute_process(COMMAND ${GAME} --headless --frames 3 --resources ${WORK}/res
                                --data-dir ${WORK}/data
                        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                        TIMEOUT 60)
        if(NOT status EQUAL 1 OR NOT err MATCHES "^[^\n]*${line}\n$")
            message(FATAL_ERROR "a crafted scene: exit ${status}, not 1 with '${line}':\n${err}")
        endif()
    endforeach()
    file(WRITE ${scene} "${whole}")
    run_game(0 --resources ${WORK}/res --data-dir ${WORK}/data)
elseif(CASE STREQUAL "unmovable")
    # A damaged save that cannot be moved aside (every kept name taken, the oldest a folder
    # that cannot be removed): the run plays unsaved, and the window says so.
    file(WRITE ${WORK}/data/save.son "{\"CloseMusic\":true,")
    foreach(age "" .1 .2 .3 .4 .5 .6 .7 .8)
        file(WRITE ${WORK}/data/save.son.bad${age} "kept")
    endforeach()
    file(MAKE_DIRECTORY ${WORK}/data/save.son.bad.9/inside)
    file(WRITE ${WORK}/look.script "frames 3\ndump\n")
    run_game(0 --data-dir ${WORK}/data --script ${WORK}/look.script)
    if(NOT output MATCHES "text=\"存档已损坏且无法移开，本次游戏不会保存\"")
        message(FATAL_ERROR "the window does not say the run is unsaved:\n${output}")
    endif()
    file(READ ${WORK}/data/save.son kept)
    if(NOT kept STREQUAL "{\"CloseMusic\":true,")
        message(FATAL_ERROR "the damaged save was written over: ${kept}")
    endif()
elseif(CASE STREQUAL "font")
    # A remembered font that is no font, with the very size and time font.txt gives it (as a
    # crafted memo, or a font damaged in place, would have): it is forgotten and looked up.
    file(WRITE ${WORK}/fake.ttf "not a font")
    execute_process(COMMAND stat -c "%s %Y" ${WORK}/fake.ttf OUTPUT_VARIABLE stamp
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND date -r ${WORK}/fake.ttf +%N OUTPUT_VARIABLE nanoseconds
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    math(EXPR nanoseconds "${nanoseconds}")
    file(WRITE ${WORK}/data/font.txt "${WORK}/fake.ttf\n0 ${stamp} ${nanoseconds}\n")
    file(WRITE ${WORK}/shot.script "frames 2\nscreenshot ${WORK}/shot.png\n")
    run_game(0 --data-dir ${WORK}/data --script ${WORK}/shot.script)
    if(NOT EXISTS ${WORK}/shot.png)
        message(FATAL_ERROR "no screenshot with the font looked up again:\n${output}")
    endif()
    file(READ ${WORK}/data/font.txt memo)
    if(memo MATCHES "fake.ttf")
        message(FATAL_ERROR "the font that does not open is still remembered: ${memo}")
    endif()
elseif(CASE STREQUAL "relative")
    # A data folder given relative to the current one: the screenshot lands in it, where the
    # log says.
    file(WRITE ${WORK}/shot.script "frames 2\nkey lctrl+q\nframes 2\n")
    execute_process(COMMAND ${GAME} --headless --data-dir data --script ${WORK}/shot.script
                    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    string(REGEX MATCH "截图已保存：([^\n]*)" logged "${out}")
    if(NOT status EQUAL 0 OR NOT logged OR NOT EXISTS ${WORK}/data/${CMAKE_MATCH_1})
        message(FATAL_ERROR "exit ${status}; no screenshot in data/ where the log says:\n${out}${err}")
    endif()
    if(EXISTS ${WORK}/data/data)
        message(FATAL_ERROR "the data folder's name was taken twice: data/data exists")
    endif()
else()
    message(FATAL_ERROR "unknown CASE ${CASE}")
endif()

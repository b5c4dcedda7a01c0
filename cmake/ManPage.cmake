# fortydays_man_page(SOURCE SECTION [LOCALE NAME]): a manual page written next to its program, with
# @VERSION@ filled in, compressed as Debian wants it (gzip -9n: no name or time stamp, so
# the package is reproducible) and installed into its section.
# An optional LOCALE ("zh_CN") installs a translation, named SOURCE's NAME, under
# man/LOCALE/ as man looks for it.
function(fortydays_man_page source section)
    get_filename_component(name ${source} NAME)
    set(folder man${section})
    set(target man_${name})
    if(ARGC GREATER 2)
        set(NAME_AS ${ARGV3})
        set(folder ${ARGV2}/man${section})
        set(target man_${ARGV2}_${NAME_AS})
        set(name ${NAME_AS})
        set(page ${CMAKE_BINARY_DIR}/man/${ARGV2}/${name})
    else()
        set(page ${CMAKE_BINARY_DIR}/man/${name})
    endif()
    set(VERSION ${PROJECT_VERSION})
    configure_file(${source} ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND gzip -9nf -k ${page}
        DEPENDS ${page}
        COMMENT "Compressing the manual page ${name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder})
endfunction()

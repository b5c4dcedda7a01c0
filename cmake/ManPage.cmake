# fortydays_man_page(SOURCE SECTION): a manual page written next to its program, with
# @VERSION@ filled in, compressed as Debian wants it (gzip -9n: no name or time stamp, so
# the package is reproducible) and installed into its section.
function(fortydays_man_page source section)
    get_filename_component(name ${source} NAME)
    set(page ${CMAKE_BINARY_DIR}/man/${name})
    set(VERSION ${PROJECT_VERSION})
    configure_file(${source} ${page} @ONLY)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND gzip -9nf -k ${page}
        DEPENDS ${page}
        COMMENT "Compressing the manual page ${name}"
        VERBATIM)
    add_custom_target(man_${name} ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# The texts in every language: resources/Locale/<language>.po, edited with gettext's tools,
# checked by msgfmt (formats, headers) and compiled into the generated resources as
# Locale/<language>.mo, which the game reads.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB FORTYDAYS_CATALOGUES CONFIGURE_DEPENDS ${FORTYDAYS_SOURCE_RESOURCES}/Locale/*.po)
set(FORTYDAYS_LOCALE_OUTPUTS)
foreach(po ${FORTYDAYS_CATALOGUES})
    get_filename_component(language ${po} NAME_WE)
    set(mo ${FORTYDAYS_GENERATED_RESOURCES}/Locale/${language}.mo)
    add_custom_command(
        OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${FORTYDAYS_GENERATED_RESOURCES}/Locale
        COMMAND ${MSGFMT} --check --strict -o ${mo} ${po}
        DEPENDS ${po}
        COMMENT "Checking and compiling the ${language} texts"
        VERBATIM)
    list(APPEND FORTYDAYS_LOCALE_OUTPUTS ${mo})
endforeach()
add_custom_target(fortydays_locale ALL DEPENDS ${FORTYDAYS_LOCALE_OUTPUTS})

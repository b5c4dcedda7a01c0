# The Debian package: `cpack -G DEB` in a build folder makes fortydays_VERSION_ARCH.deb
# from what `cmake --install --strip` puts under /usr, with the shared libraries' packages
# found by dpkg-shlibdeps and the font the game draws its text with declared.

set(FORTYDAYS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/fortydays)
# Who answers for the package: the one who builds it, as Debian's tools take it from
# DEBFULLNAME and DEBEMAIL. Without them, an address under the reserved .invalid domain
# says plainly that nobody answers yet, rather than one at a domain that does not exist.
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    string(STRIP "${maintainer}" maintainer)
else()
    set(maintainer "The fortydays developers <maintainers@fortydays.invalid>")
endif()
set(FORTYDAYS_MAINTAINER "${maintainer}" CACHE STRING
    "Name and address in the Maintainer field of the package CPack makes")
# One changelog and one copyright file for both packagings: debian/'s. The changelog's
# newest entry must be this version, or the package would say it is another.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^fortydays \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "debian/changelog starts with \"${changelog_top}\", not version ${PROJECT_VERSION}")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${FORTYDAYS_DOC_DIR})
# What lintian warns about and is meant so, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fortydays)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fortydays)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The fortydays developers")
set(CPACK_PACKAGE_CONTACT "${FORTYDAYS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trading game: forty days to get rich")
# Lines of at most 79 characters: the control file indents them by one.
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player trading game in Chinese: you arrive in the city with 2,000
yuan and a debt of 5,000 and have forty days. Buy low and sell high on the
markets of the subway stations, pay back the debt at the bank, buy health at
the hospital and rent a bigger warehouse, while random events move prices,
health and money. The final score goes onto a leaderboard.

The game is /usr/games/fortydays. The package also holds fortydays-son (looks
into save files), fortydays-tablegen (builds the game's tables) and
fortydays-sim (plays many games to judge the balance).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found through fontconfig at run time (any font covering Chinese), so no library
# dependency names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Near half the size of gzip's; with SOURCE_DATE_EPOCH set, CPack stamps every file with it.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

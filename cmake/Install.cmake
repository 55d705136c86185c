# What `cmake --install` puts where, in the usual places of a Linux system, and the .deb that CPack
# makes from the same rules (cpack -G DEB in the build folder; scripts/test-deb tries it out).
# The installed game finds its content as ../share/gridblast/content from its own folder, so the
# binary and share/ must stay side by side: the default bin/ and share/ keep them so.
include(GNUInstallDirs)

install(TARGETS gridblast RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION ${CMAKE_INSTALL_DATADIR}/gridblast/content)
install(FILES "${CMAKE_SOURCE_DIR}/app/desktop/gridblast.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The bomb button's picture, 128 x 128, is the game's icon (also the window's).
install(FILES "${CMAKE_SOURCE_DIR}/content/textures/bomb_button.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME gridblast.png)

# The manual page is --help turned into roff by help2man, remade whenever the game is.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man "${CMAKE_BINARY_DIR}/app/gridblast.6")
  add_custom_command(OUTPUT "${man}"
    COMMAND "${HELP2MAN}" --no-info --section=6 --no-discard-stderr
            "--name=grid arena arcade game: plant bombs, reach the portal" "--output=${man}"
            "$<TARGET_FILE:gridblast>"
    DEPENDS gridblast
    COMMENT "Making the manual page from gridblast --help")
  add_custom_target(manpage ALL DEPENDS "${man}")
  install(FILES "${man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found (scripts/setup installs it): no manual page")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridblast)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "gridblast developers <gridblast@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grid arena arcade game: plant bombs, reach the portal")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3-D arcade game for touch screens, mouse, keyboard and \
gamepad: walk a grid arena, plant bombs that blast in a plus shape, fight six kinds of enemies, buy upgrades \
and reach the portal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links come from dpkg-shlibdeps; the rest is what it opens at run
# time: the fonts, and Mesa's OpenGL and EGL drivers (EGL for SDL's offscreen driver).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0")
include(CPack)

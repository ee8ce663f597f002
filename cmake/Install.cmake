# Where `cmake --install` puts the game, and the Debian package cpack makes of it. The
# layout is the usual one under a prefix: the programs in bin/, the content in
# share/catrun/ (the game finds it from its own executable: ../share/catrun), the desktop
# entry, the icons and the AppStream metadata where desktops and software centres look.

include(GNUInstallDirs)

set(CATRUN_APP_ID io.catrun.CatRun)

install(TARGETS catrun catrun_headless catrun_check_content
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The content; the notes on the art stay in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/catrun
        PATTERN "*.md" EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${CATRUN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${PROJECT_SOURCE_DIR}/packaging/${CATRUN_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/${CATRUN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${CATRUN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The sizes of the icon theme's folders that the art generator paints.
foreach(size 16 32 48 64 72 96 128 192 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/Sprites/AppIcon/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${CATRUN_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME catrun)
set(CPACK_PACKAGE_VENDOR "Cat Run")
set(CPACK_PACKAGE_CONTACT "Cat Run developers <catrun@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Endless runner: steer a cat through an endless chain of rooms")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link, as the system's packages that hold them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded by its soname only when a backend is given, so no link names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85)")
set(CPACK_STRIP_FILES ON)
include(CPack)

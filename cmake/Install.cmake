# Installing the game as a distribution lays out a game: the program in the games folder
# (<prefix>/games/bastiron), its data folders under share (<prefix>/share/games/bastiron),
# a desktop menu entry, an AppStream description, icons at the usual sizes and a manual
# page. The program finds its data from its own place by the relative path between the two
# folders. The player's two text files are not installed: an installed game whose folder
# is not writable keeps them in the player's own data folder (~/.local/share/bastiron).
set(BASTIRON_INSTALL_BINDIR games CACHE STRING "Folder of the installed program, under the prefix")
set(BASTIRON_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/bastiron CACHE STRING
    "Folder of the installed data folders, under the prefix")
set(BASTIRON_APP_ID io.github.bastiron.Bastiron)

file(RELATIVE_PATH bastiron_data_from_program /prefix/${BASTIRON_INSTALL_BINDIR} /prefix/${BASTIRON_INSTALL_DATADIR})
target_compile_definitions(bastiron PRIVATE "BASTIRON_DATA_FROM_PROGRAM=\"${bastiron_data_from_program}\"")

install(TARGETS bastiron RUNTIME DESTINATION ${BASTIRON_INSTALL_BINDIR})
# The music as Ogg Vorbis: the game plays a track's .ogg where its .wav is missing.
install(DIRECTORY ${BASTIRON_DATA_DIR}/music-ogg/ DESTINATION ${BASTIRON_INSTALL_DATADIR}/music)
foreach(folder graphics sound misc)
  install(DIRECTORY ${BASTIRON_DATA_DIR}/${folder} DESTINATION ${BASTIRON_INSTALL_DATADIR}
          REGEX "/[cC][oO][nN][fF][iI][gG]\\.[tT][xX][tT]$" EXCLUDE
          REGEX "/[sS][eE][tT][tT][iI][nN][gG][sS]\\.[tT][xX][tT]$" EXCLUDE
          REGEX "/\\.[^/]*$" EXCLUDE)  # the lock file and temporaries of the player's saves
endforeach()

# The icons: the game's built-in one, scaled at build time to the sizes desktops look for.
set(BASTIRON_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(bastiron_icon ${CMAKE_CURRENT_LIST_DIR}/WriteIcon.cpp)
target_include_directories(bastiron_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bastiron_icon PRIVATE bastiron_builtin_art bastiron_art_testsupport)
set(bastiron_icons)
foreach(size ${BASTIRON_ICON_SIZES})
  list(APPEND bastiron_icons ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/bastiron.png)
endforeach()
add_custom_command(OUTPUT ${bastiron_icons}
                   COMMAND bastiron_icon ${CMAKE_BINARY_DIR}/icons ${BASTIRON_ICON_SIZES}
                   DEPENDS bastiron_icon
                   COMMENT "Writing the desktop icons")
add_custom_target(bastiron_icon_png ALL DEPENDS ${bastiron_icons})
# The browser page's app icons (its manifest names them), at the sizes browsers ask for there.
set(bastiron_web_icons ${CMAKE_BINARY_DIR}/web-icons/192x192/apps/bastiron.png
                       ${CMAKE_BINARY_DIR}/web-icons/512x512/apps/bastiron.png)
add_custom_command(OUTPUT ${bastiron_web_icons}
                   COMMAND bastiron_icon ${CMAKE_BINARY_DIR}/web-icons 192 512
                   DEPENDS bastiron_icon
                   COMMENT "Writing the web page's icons")
add_custom_target(bastiron_web_icons ALL DEPENDS ${bastiron_web_icons})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The manual page, compressed as distributions ship them.
find_program(BASTIRON_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bastiron.6.gz
                   COMMAND ${BASTIRON_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/bastiron.6 > ${CMAKE_BINARY_DIR}/bastiron.6.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/bastiron.6
                   COMMENT "Compressing the manual page")
add_custom_target(bastiron_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/bastiron.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/bastiron.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/bastiron.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${BASTIRON_APP_ID}.metainfo.xml)
# The documents in the package's own folder (lower case, as Debian names it): the README, the
# copyright and licences of what the package holds, and the changelog, compressed.
set(BASTIRON_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/bastiron)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND ${BASTIRON_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(bastiron_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${BASTIRON_DOCDIR})

# The desktop entry names the installed program by its final path, which is known only at
# install time (cmake --install --prefix may move it).
install(CODE "
  set(BASTIRON_EXEC \"\${CMAKE_INSTALL_PREFIX}/${BASTIRON_INSTALL_BINDIR}/bastiron\")
  if(IS_ABSOLUTE \"${BASTIRON_INSTALL_BINDIR}\")
    set(BASTIRON_EXEC \"${BASTIRON_INSTALL_BINDIR}/bastiron\")
  endif()
  set(bastiron_desktop \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/bastiron.desktop\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/bastiron.desktop.in\" \"\${bastiron_desktop}\" @ONLY)
  message(STATUS \"Installing: \${bastiron_desktop}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bastiron_desktop}\")
")

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)

# Installing the game: the program and its data folders together in one folder
# (<libdir>/bastiron, where the program finds its data beside itself), a command in
# <bindir> that links to it, a desktop menu entry and its icon. The player's two text
# files (and the lock and temporary files beside them) are not installed: an installed
# game whose folder is not writable keeps them in the player's own data folder.
set(BASTIRON_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/bastiron)

install(TARGETS bastiron RUNTIME DESTINATION ${BASTIRON_INSTALL_DIR})
foreach(folder graphics sound music misc)
  install(DIRECTORY ${BASTIRON_DATA_DIR}/${folder} DESTINATION ${BASTIRON_INSTALL_DIR}
          REGEX "/[cC][oO][nN][fF][iI][gG]\\.[tT][xX][tT]$" EXCLUDE
          REGEX "/[sS][eE][tT][tT][iI][nN][gG][sS]\\.[tT][xX][tT]$" EXCLUDE
          REGEX "/\\.[^/]*$" EXCLUDE)  # the lock file and temporaries of the player's saves
endforeach()

# The icon: the game's built-in one, written out at build time.
add_executable(bastiron_icon ${CMAKE_CURRENT_LIST_DIR}/WriteIcon.cpp)
target_include_directories(bastiron_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bastiron_icon PRIVATE bastiron_builtin_art)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bastiron.png
                   COMMAND bastiron_icon ${CMAKE_BINARY_DIR}/bastiron.png
                   DEPENDS bastiron_icon
                   COMMENT "Writing the desktop icon")
add_custom_target(bastiron_icon_png ALL DEPENDS ${CMAKE_BINARY_DIR}/bastiron.png)
install(FILES ${CMAKE_BINARY_DIR}/bastiron.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The command and the desktop entry name the installed program by its final path, which
# is known only at install time (cmake --install --prefix may move it).
install(CODE "
  set(bastiron_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(bastiron_bin \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/bastiron\")
  set(bastiron_program \"\${CMAKE_INSTALL_PREFIX}/${BASTIRON_INSTALL_DIR}/bastiron\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(bastiron_bin \"${CMAKE_INSTALL_BINDIR}/bastiron\")
  endif()
  if(IS_ABSOLUTE \"${BASTIRON_INSTALL_DIR}\")
    set(bastiron_program \"${BASTIRON_INSTALL_DIR}/bastiron\")
  endif()
  get_filename_component(bastiron_bindir \"\${bastiron_bin}\" DIRECTORY)
  file(RELATIVE_PATH bastiron_target \"\${bastiron_bindir}\" \"\${bastiron_program}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${bastiron_bindir}\")
  file(REMOVE \"\$ENV{DESTDIR}\${bastiron_bin}\")
  file(CREATE_LINK \"\${bastiron_target}\" \"\$ENV{DESTDIR}\${bastiron_bin}\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${bastiron_bin} -> \${bastiron_target}\")
  set(BASTIRON_EXEC \"\${bastiron_bin}\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/bastiron.desktop.in\"
                 \"\${bastiron_root}/${CMAKE_INSTALL_DATADIR}/applications/bastiron.desktop\" @ONLY)
  message(STATUS \"Installing: \${bastiron_root}/${CMAKE_INSTALL_DATADIR}/applications/bastiron.desktop\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${bastiron_bin}\"
       \"\${bastiron_root}/${CMAKE_INSTALL_DATADIR}/applications/bastiron.desktop\")
")

# The Windows program (cross-compiled; see CMakeLists.txt): its resources (icon, version, a
# manifest with the UTF-8 code page and DPI awareness), the DLLs it needs beside it in the build
# folder (so the program and the tests run there under wine), the fonts it draws with, and
#   bastiron_windows_package : Bastiron-windows-x64.zip and Bastiron-setup-x64.exe in the build folder
# The music goes into the download as Ogg Vorbis, which the game plays where no WAV of the
# track's name is found (platform/MusicCommands.cpp).
enable_language(RC)
set(BASTIRON_WINDOWS_PREFIX "$ENV{BASTIRON_WINDOWS_PREFIX}" CACHE PATH
    "Where scripts/windows.sh installed the libraries it built for Windows")

# The icon, from the sizes the native build scaled the built-in one to.
find_program(BASTIRON_MAGICK NAMES convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(BASTIRON_WINDOWS_ICON ${CMAKE_BINARY_DIR}/bastiron.ico)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND icon_pngs ${BASTIRON_DATA_FROM}/icons/${size}x${size}/apps/bastiron.png)
endforeach()
add_custom_command(OUTPUT ${BASTIRON_WINDOWS_ICON} COMMAND ${BASTIRON_MAGICK} ${icon_pngs} ${BASTIRON_WINDOWS_ICON}
                   DEPENDS ${icon_pngs} COMMENT "Writing bastiron.ico" VERBATIM)
add_custom_target(bastiron_windows_icon DEPENDS ${BASTIRON_WINDOWS_ICON})
set(BASTIRON_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/bastiron.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/bastiron.manifest ${BASTIRON_WINDOWS_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/bastiron.rc.in ${CMAKE_BINARY_DIR}/bastiron.rc @ONLY)
target_sources(bastiron PRIVATE ${CMAKE_BINARY_DIR}/bastiron.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/bastiron.rc PROPERTIES
                            OBJECT_DEPENDS "${BASTIRON_WINDOWS_ICON};${BASTIRON_WINDOWS_MANIFEST}")
add_dependencies(bastiron bastiron_windows_icon)

# The libraries' DLLs and zlib's beside the programs; the compiler's own runtime is linked in
# (CMakeLists.txt: -static), so no DLL of the compiler is needed.
file(GLOB BASTIRON_WINDOWS_DLLS ${BASTIRON_WINDOWS_PREFIX}/bin/*.dll)
list(APPEND BASTIRON_WINDOWS_DLLS /usr/x86_64-w64-mingw32/lib/zlib1.dll)
file(COPY ${BASTIRON_WINDOWS_DLLS} DESTINATION ${CMAKE_BINARY_DIR})

# The fonts the program draws its texts with (platform/ShippedFonts.cpp names the files), cut
# down to the characters the game can show, as the page's; outlines, metrics, kerning and the
# hinting FreeType reads stay as they are.
include(${CMAKE_SOURCE_DIR}/cmake/ShippedFonts.cmake)
find_program(BASTIRON_PYFTSUBSET pyftsubset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(shipped_fonts)
foreach(file IN LISTS BASTIRON_SHIPPED_FONT_FILES)
  get_filename_component(font ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/fonts/${font})
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
                     COMMAND ${BASTIRON_PYFTSUBSET} ${file} --unicodes=${BASTIRON_SHIPPED_FONT_CHARACTERS}
                             --layout-features=* --legacy-kern --notdef-outline --output-file=${out}
                     DEPENDS ${file} COMMENT "Cutting fonts/${font}" VERBATIM)
  list(APPEND shipped_fonts ${out})
endforeach()
add_custom_target(bastiron_windows_fonts ALL DEPENDS ${shipped_fonts})

# The download: every track as Ogg Vorbis at quality 1 (about 80 kbit/s; one command each, so
# they share the build's jobs), which keeps the zip under 25 MB; the installed Linux game's are
# of quality 3.
find_program(BASTIRON_OGGENC oggenc REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(BASTIRON_ZIP zip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(BASTIRON_MAKENSIS makensis REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(BASTIRON_WINDOWS_MUSIC ${CMAKE_BINARY_DIR}/package-music)
file(GLOB tracks RELATIVE ${BASTIRON_DATA_FROM}/music ${BASTIRON_DATA_FROM}/music/*.wav)
set(ogg_tracks)
foreach(track IN LISTS tracks)
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${track})
  set(out ${BASTIRON_WINDOWS_MUSIC}/${ogg})
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${BASTIRON_WINDOWS_MUSIC}
                     COMMAND ${BASTIRON_OGGENC} --quiet -q 1 -o ${out} ${BASTIRON_DATA_FROM}/music/${track}
                     DEPENDS ${BASTIRON_DATA_FROM}/music/${track} COMMENT "Encoding music/${ogg}" VERBATIM)
  list(APPEND ogg_tracks ${out})
endforeach()

# The default configuration file goes with the download, so a first start in an unpacked
# folder finds one (the build folder's own may hold a board played there).
set(BASTIRON_WINDOWS_DEFAULTS ${CMAKE_BINARY_DIR}/package-defaults)
add_custom_command(OUTPUT ${BASTIRON_WINDOWS_DEFAULTS}/misc/config.txt
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${BASTIRON_WINDOWS_DEFAULTS}
                   COMMAND bastiron_write_default_config ${BASTIRON_WINDOWS_DEFAULTS}
                   DEPENDS bastiron_write_default_config COMMENT "Default configuration file for the download"
                   VERBATIM)

set(BASTIRON_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/Bastiron-windows-x64.zip)
set(BASTIRON_WINDOWS_SETUP ${CMAKE_BINARY_DIR}/Bastiron-setup-x64.exe)
add_custom_target(bastiron_windows_package
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/package/Bastiron
          -DLICENCES=${BASTIRON_WINDOWS_PREFIX}/licences -DSOURCE=${CMAKE_SOURCE_DIR} -DMUSIC=${BASTIRON_WINDOWS_MUSIC}
          "-DFONTS=${BASTIRON_SHIPPED_FONT_COPYRIGHTS}" -P ${CMAKE_CURRENT_LIST_DIR}/Stage.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${BASTIRON_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package ${BASTIRON_ZIP} -q -9 -r -X ${BASTIRON_WINDOWS_ZIP} Bastiron
  COMMAND ${BASTIRON_MAKENSIS} -V2 -DSTAGE=${CMAKE_BINARY_DIR}/package/Bastiron -DOUTFILE=${BASTIRON_WINDOWS_SETUP}
          -DVERSION=${PROJECT_VERSION} -DFILELIST=${CMAKE_BINARY_DIR}/package/uninstall-files.nsh
          ${CMAKE_CURRENT_LIST_DIR}/Bastiron.nsi
  DEPENDS bastiron ${ogg_tracks} ${BASTIRON_WINDOWS_DEFAULTS}/misc/config.txt
  COMMENT "Writing Bastiron-windows-x64.zip and Bastiron-setup-x64.exe"
  VERBATIM)

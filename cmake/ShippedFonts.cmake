# The font files shipped where the desktop's fontconfig does not choose (the page, the Windows
# program): the stand-ins fontconfig finds on Debian for the faces the game's windows name
# (platform/ShippedFonts.cpp names the same files).
#   BASTIRON_SHIPPED_FONT_FILES      : the files
#   BASTIRON_SHIPPED_FONT_COPYRIGHTS : the copyright files of their packages
#   BASTIRON_SHIPPED_FONT_CHARACTERS : what the game can show, to cut them down to (pyftsubset
#                                      --unicodes): its texts are kept in Windows-1252
#                                      (platform/Cp1252.cpp), whose printable characters are these
set(BASTIRON_SHIPPED_FONT_DIRS /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/liberation
                               /usr/share/fonts/truetype/liberation2 /usr/share/fonts/opentype/comic-neue)
set(BASTIRON_SHIPPED_FONTS DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf DejaVuSansCondensed-Oblique.ttf
                           DejaVuSansCondensed-BoldOblique.ttf DejaVuSans.ttf DejaVuSans-Bold.ttf
                           LiberationSansNarrow-Regular.ttf LiberationSansNarrow-Bold.ttf
                           LiberationMono-Regular.ttf LiberationMono-Bold.ttf
                           LiberationSans-Regular.ttf LiberationSans-Bold.ttf
                           ComicNeue-Regular.otf ComicNeue-Bold.otf)
set(BASTIRON_SHIPPED_FONT_FILES)
foreach(font IN LISTS BASTIRON_SHIPPED_FONTS)
  # liberation2 comes first for the faces it has, as fontconfig prefers it.
  find_file(BASTIRON_FONT_${font} ${font} PATHS /usr/share/fonts/truetype/liberation2 ${BASTIRON_SHIPPED_FONT_DIRS}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  list(APPEND BASTIRON_SHIPPED_FONT_FILES ${BASTIRON_FONT_${font}})
endforeach()
set(BASTIRON_SHIPPED_FONT_COPYRIGHTS)
foreach(package fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-liberation2 fonts-comic-neue)
  if(EXISTS /usr/share/doc/${package}/copyright)
    list(APPEND BASTIRON_SHIPPED_FONT_COPYRIGHTS /usr/share/doc/${package}/copyright)
  endif()
endforeach()
set(BASTIRON_SHIPPED_FONT_CHARACTERS
    "U+0020-007E,U+00A0-00FF,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,U+02C6,U+02DC,U+2013-2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122")

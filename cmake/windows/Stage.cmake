# Lays out the Windows program's folder as it is downloaded, run with
#   cmake -DBUILD=<build folder> -DSTAGE=<folder> -DLICENCES=<folder> -DSOURCE=<sources> -DMUSIC=<.ogg folder>
#         -DFONTS=<fonts' copyright files> -P Stage.cmake
# and writes the installer's list of what its uninstaller removes (uninstall-files.nsh beside it).
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(GLOB dlls ${BUILD}/*.dll)
file(COPY ${BUILD}/bastiron.exe ${BUILD}/bastiron.ico ${dlls} DESTINATION ${STAGE})
file(COPY ${BUILD}/fonts ${BUILD}/graphics ${BUILD}/sound DESTINATION ${STAGE})
# The player's files that a game played in the build folder left there stay behind.
file(COPY ${BUILD}/misc DESTINATION ${STAGE}
     REGEX "/[cC][oO][nN][fF][iI][gG]\\.[tT][xX][tT]$" EXCLUDE
     REGEX "/[sS][eE][tT][tT][iI][nN][gG][sS]\\.[tT][xX][tT]$" EXCLUDE
     REGEX "/\\.[^/]*$" EXCLUDE)
file(COPY_FILE ${BUILD}/package-defaults/misc/config.txt ${STAGE}/misc/config.txt)
file(GLOB tracks ${MUSIC}/*.ogg)
file(COPY ${tracks} DESTINATION ${STAGE}/music)

# The documents: how to play, and the licences of the game and of what it ships.
file(READ ${SOURCE}/README.md readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${STAGE}/README.txt "${readme}")
file(MAKE_DIRECTORY ${STAGE}/licences)
file(COPY_FILE ${SOURCE}/cmake/debian/copyright ${STAGE}/licences/Bastiron.txt)
file(GLOB libraries ${LICENCES}/*.txt)
file(COPY ${libraries} DESTINATION ${STAGE}/licences)
foreach(copyright IN LISTS FONTS)
  get_filename_component(package ${copyright} DIRECTORY)
  get_filename_component(package ${package} NAME)
  file(COPY_FILE ${copyright} ${STAGE}/licences/${package}.txt)
endforeach()

# What the uninstaller removes: the files, then the folders from the deepest up.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
set(list "")
set(folders "")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" windows "${file}")
  string(APPEND list "  Delete \"$INSTDIR\\${windows}\"\n")
  get_filename_component(folder ${file} DIRECTORY)
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows "${folder}")
  string(APPEND list "  RMDir \"$INSTDIR\\${windows}\"\n")
endforeach()
get_filename_component(package ${STAGE} DIRECTORY)
file(WRITE ${package}/uninstall-files.nsh "${list}")

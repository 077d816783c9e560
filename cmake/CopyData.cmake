# Copies the generated data folders of another build folder into this one, run with
#   cmake -DFROM=<build folder> -DTO=<build folder> -P CopyData.cmake
# The player's files a game played there left in misc/ (the board, the settings, the lock and
# the temporaries of saves) stay behind: this build writes its own default configuration.
foreach(folder graphics sound music music-ogg misc)
  if(NOT IS_DIRECTORY "${FROM}/${folder}")
    message(FATAL_ERROR "${FROM}/${folder} is missing: build the data there first")
  endif()
  file(GLOB_RECURSE files RELATIVE "${FROM}/${folder}" "${FROM}/${folder}/*")
  foreach(file IN LISTS files)
    string(TOLOWER "${file}" lower)
    if(folder STREQUAL "misc" AND (lower STREQUAL "config.txt" OR lower STREQUAL "settings.txt" OR lower MATCHES "^\\."))
      continue()
    endif()
    get_filename_component(dir "${TO}/${folder}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${FROM}/${folder}/${file}" "${TO}/${folder}/${file}" ONLY_IF_DIFFERENT)
  endforeach()
endforeach()

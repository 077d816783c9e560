# The default configuration file beside the program in the build folder, written once:
# later builds keep the board the player has earned there. (Installs leave it out; an
# installed game seeds the player's own copy from the same defaults.)
add_executable(bastiron_write_default_config ${CMAKE_CURRENT_LIST_DIR}/WriteDefaultConfig.cpp)
target_link_libraries(bastiron_write_default_config PRIVATE bastiron_game)
add_custom_target(bastiron_default_config ALL
                  COMMAND bastiron_write_default_config ${BASTIRON_DATA_DIR}
                  COMMENT "Default configuration file in misc/ (when missing)")
add_dependencies(bastiron bastiron_default_config)

# cmake --install <build> --prefix <prefix>: the program in bin/, its data in share/furrow/data,
# and, with the window, a desktop entry and an icon where desktops look for them.
include(GNUInstallDirs)

# The program looks for its data at this path from its own folder before the source tree's.
file(RELATIVE_PATH furrow_data_from_bin /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/furrow/data)
target_compile_definitions(furrow_platform PRIVATE FURROW_INSTALLED_DATA_DIR="${furrow_data_from_bin}")

install(TARGETS furrow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/furrow/data
        PATTERN furrow.desktop EXCLUDE)

if(TARGET furrow_render)
  # The icon is drawn by the game's own art code when the program is built.
  add_executable(furrow_icon ${PROJECT_SOURCE_DIR}/tools/furrow_icon.cpp)
  target_compile_options(furrow_icon PRIVATE ${FURROW_WARNINGS})
  target_link_libraries(furrow_icon PRIVATE furrow_render)
  set(furrow_icon_png ${CMAKE_BINARY_DIR}/furrow.png)
  add_custom_command(OUTPUT ${furrow_icon_png} COMMAND furrow_icon ${furrow_icon_png} 256
                     DEPENDS furrow_icon COMMENT "Drawing the icon")
  add_custom_target(furrow_icon_picture ALL DEPENDS ${furrow_icon_png})
  install(FILES ${furrow_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/furrow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

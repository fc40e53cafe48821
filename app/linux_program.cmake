# The Linux program: the entry over the Qt backend, its desktop entry, AppStream metainfo and
# icons, and a .deb.
include(GNUInstallDirs)
# Qt's imported targets are visible only in the directory that finds them.
find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)

include(${CMAKE_CURRENT_LIST_DIR}/linux/icons.cmake)

add_executable(tallyfox2 ${CMAKE_CURRENT_LIST_DIR}/tallyfox2_main.cpp)
target_link_libraries(tallyfox2 PRIVATE tallyfox_unit1 tallyfox_qt tallyfox_layout_qt_resources
                                        tallyfox_style_qt_resources tallyfox_warnings)
# The style data (the faces for Japanese text) as the Qt resource :/style/LINUXSTYLE, as the
# Windows program file carries its styles; linked into the program and the tests of its backend.
add_library(tallyfox_style_qt_resources OBJECT)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/linux/styles/linux.json
                            PROPERTIES QT_RESOURCE_ALIAS LINUXSTYLE)
qt_add_resources(tallyfox_style_qt_resources tallyfox_style PREFIX /style
                 FILES ${CMAKE_CURRENT_LIST_DIR}/linux/styles/linux.json)
# The window's icon, as on Windows the program file's icon: the 128 px PNG, so Qt needs no SVG
# support to show it.
qt_add_resources(tallyfox2 tallyfox2_icon PREFIX /icons BASE ${CMAKE_CURRENT_BINARY_DIR}/icons/128x128
                 FILES ${TALLYFOX2_ICON_128})
add_dependencies(tallyfox2 tallyfox2_icons)

# The desktop entry is named after the program's AppStream id, which is also the id the window
# gives the desktop (Wayland app_id), so shells and software centres tie the three together.
install(TARGETS tallyfox2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/com.brindlewren.tallyfox2.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/com.brindlewren.tallyfox2.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The .deb and its -dbgsym package come from packaging/build_deb.sh, the one recipe the package
# test and the release share: `cmake --build <build dir> --target deb` writes them to <build dir>/deb.
add_custom_target(deb
  COMMAND ${PROJECT_SOURCE_DIR}/packaging/build_deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/deb
          ${PROJECT_VERSION}
  USES_TERMINAL)
add_dependencies(deb tallyfox2 tallyfox2_icons)

# The Linux program: the entry over the Qt backend, its desktop entry and icon, and a .deb.
include(GNUInstallDirs)
# Qt's imported targets are visible only in the directory that finds them.
find_package(Qt6 6.2 REQUIRED COMPONENTS Widgets)

add_executable(tallyfox2 ${CMAKE_CURRENT_LIST_DIR}/tallyfox2_main.cpp)
target_link_libraries(tallyfox2 PRIVATE tallyfox_unit1 tallyfox_qt tallyfox_warnings)
# The window's icon, as on Windows the program file's icon. tallyfox2.png is tallyfox2.svg drawn
# at 128 pixels (rsvg-convert -w 128 -h 128), so Qt needs no SVG support to show it.
qt_add_resources(tallyfox2 tallyfox2_icon PREFIX /icons BASE ${CMAKE_CURRENT_LIST_DIR}/linux
                 FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tallyfox2.png)

install(TARGETS tallyfox2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tallyfox2.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tallyfox2.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/linux/tallyfox2.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyfox2)
set(CPACK_PACKAGE_VENDOR brindlewren)
set(CPACK_PACKAGE_CONTACT "brindlewren <tallyfox2@brindlewren.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mental arithmetic drill for young children (ぽぷらん２)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tallyfox2)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Kana draw as empty boxes without a CJK font; shlibdeps cannot know that.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)

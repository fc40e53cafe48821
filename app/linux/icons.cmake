# The program's icon in the hicolor theme: tallyfox2.svg as is, and drawn as PNG at the standard
# sizes for desktops that show no SVG. Sets TALLYFOX2_ICON_128, the 128 px PNG the window shows.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_svg ${CMAKE_CURRENT_LIST_DIR}/tallyfox2.svg)
set(icon_pngs "")
foreach(size 16 22 24 32 48 64 128 256)
  set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(OUTPUT ${icon_dir}/tallyfox2.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_dir}/tallyfox2.png ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Drawing the ${size} px icon" VERBATIM)
  list(APPEND icon_pngs ${icon_dir}/tallyfox2.png)
  install(FILES ${icon_dir}/tallyfox2.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(tallyfox2_icons ALL DEPENDS ${icon_pngs})
set(TALLYFOX2_ICON_128 ${CMAKE_CURRENT_BINARY_DIR}/icons/128x128/tallyfox2.png)

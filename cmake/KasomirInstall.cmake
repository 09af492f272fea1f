# Install rules (programs, manual pages, desktop entries, icon, AppStream data, MIME type) and the Debian
# package made by `cpack -G DEB` from the build tree.
include(GNUInstallDirs)
set(KASOMIR_APP_ID pl.veltaro.Kasomir)
set(KASOMIR_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

foreach(program kasomir synchro reminder kasomir-cli kasomir-archive)
  if(NOT TARGET ${program})
    message(FATAL_ERROR "The program ${program} is missing from the build")
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES
  ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.desktop
  ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.Synchro.desktop
  ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.Reminder.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${KASOMIR_APP_ID}.xml)

# The icon: the drawing, and the bitmap sizes rendered from it at build time.
install(FILES ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_files)
foreach(size 48 256)
  set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${KASOMIR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.svg
    DEPENDS ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.svg
    COMMENT "Rendering the ${size} px icon")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND icon_files ${png})
endforeach()

# Debian's documentation files: the copyright and the change log, and the manual pages (compressed,
# as Debian's policy asks).
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${KASOMIR_PACKAGING_DIR}/changelog > ${changelog_gz}
  DEPENDS ${KASOMIR_PACKAGING_DIR}/changelog)
set(man_pages)
foreach(program kasomir synchro reminder kasomir-cli kasomir-archive)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9nc ${KASOMIR_PACKAGING_DIR}/man/${program}.1 > ${page}
    DEPENDS ${KASOMIR_PACKAGING_DIR}/man/${program}.1)
  list(APPEND man_pages ${page})
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(kasomir_install_data ALL DEPENDS ${icon_files} ${changelog_gz} ${man_pages})
install(FILES ${KASOMIR_PACKAGING_DIR}/copyright ${changelog_gz}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kasomir)

if(KASOMIR_BUILD_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  find_program(LINTIAN lintian REQUIRED)
  add_test(NAME install_destdir COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install-check.sh ${PROJECT_BINARY_DIR})
  add_test(NAME desktop_files_valid COMMAND ${DESKTOP_FILE_VALIDATE}
    ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.desktop
    ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.Synchro.desktop
    ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.Reminder.desktop)
  # --no-net: the check makes no network requests.
  add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net
    ${KASOMIR_PACKAGING_DIR}/${KASOMIR_APP_ID}.metainfo.xml)
  add_test(NAME deb_package_lintian COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/deb-check.sh ${PROJECT_BINARY_DIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kasomir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Veltaro)
set(CPACK_PACKAGE_CONTACT "Kasomir developers <kasomir@veltaro.pl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home and business finances (Polish)")
# The synopsis line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the long description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kasomir keeps bank accounts, cash, payment cards, payments, schedules, limits,
a budget, loans, deposits, currencies and investments, imports bank statements
(OFX, QIF, MT940, CSV, XLS, XML), writes transfer files and prints. Synchro
copies the payments recorded on a handheld into the database; Reminder shows
overdue payments and limit warnings. The user interface is in Polish.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Libraries from dpkg-shlibdeps; the Qt plug-ins are loaded at run time, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
include(CPack)

# The Windows package of the run folder: a zip (cpack -G ZIP) and an
# installer (cpack -G NSIS, Debian package nsis) made from our own
# template, packaging/nsis/NSIS.template.in. The installer puts the
# program in the user's own folder of programs, where it may write its
# files (the saved language, the plug-in list), with Start-menu entries in
# the user's own Start menu that start it there.
install(TARGETS kelvra RUNTIME DESTINATION .)
set(shipped ${KELVRA_RUN_DIR}/kvg.kvl ${KELVRA_RUN_DIR}/eng.kvl ${KELVRA_RUN_DIR}/sch.kvl)
if(CHMCMD)
  list(APPEND shipped ${KELVRA_RUN_DIR}/help.chm)
endif()
install(FILES ${shipped} DESTINATION .)
install(FILES ${KELVRA_PLUGIN_DIR}/cpi.kvi DESTINATION PLUG_INS)

# The licence with Windows line ends, so that Notepad shows it as lines; the
# installer's licence page shows the same file.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${CMAKE_BINARY_DIR}/LICENSE.txt "${licence}")
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)

# The Start-menu entries: a name, then the program in the installed folder
# and its arguments. Each starts in the installed folder.
set(start_menu_create "")
set(start_menu_delete "")
function(start_menu_entry name program)
  string(JOIN " " arguments ${ARGN})
  string(APPEND start_menu_create
    "  CreateShortCut \"\${MENU_FOLDER}\\${name}.lnk\" \"$INSTDIR\\${program}\" \"${arguments}\"\n")
  string(APPEND start_menu_delete "  Delete \"\${MENU_FOLDER}\\${name}.lnk\"\n")
  set(start_menu_create "${start_menu_create}" PARENT_SCOPE)
  set(start_menu_delete "${start_menu_delete}" PARENT_SCOPE)
endfunction()
start_menu_entry(Kelvra kelvra.exe)

# The plug-ins' programs, each with its Start-menu entry; they too start in
# the installed folder, where they read the saved language and keep their
# files, as when Kelvra starts them.
if(KELVRA_PLUGIN_PROGRAMS)
  kelvra_plugin_names(plugins)
  foreach(plugin IN LISTS plugins)
    install(TARGETS ${plugin} RUNTIME DESTINATION PLUG_INS)
    start_menu_entry(${plugin} "PLUG_INS\\${plugin}.exe")
  endforeach()
endif()

set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VENDOR Kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A key-driven toolbox of school mathematics")
set(CPACK_PACKAGE_FILE_NAME kelvra-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kelvra)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kelvra)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
# The user's own programs folder, named from the profile: $LOCALAPPDATA
# would be all users' folder when the installer runs as an administrator.
set(CPACK_NSIS_INSTALL_ROOT "$PROFILE\\AppData\\Local\\Programs")
set(CPACK_NSIS_DISPLAY_NAME Kelvra)
set(CPACK_NSIS_PACKAGE_NAME "Kelvra ${PROJECT_VERSION}")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "${start_menu_create}")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "${start_menu_delete}")
include(CPack)

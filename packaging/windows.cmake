# The Windows package of the run folder: a zip (cpack -G ZIP) and an
# installer (cpack -G NSIS, Debian package nsis). The installer puts the
# program in the user's own folder of programs, where it may write its
# files (the saved language, the plug-in list), and adds a Start-menu
# entry that starts it there.
install(TARGETS kelvra RUNTIME DESTINATION .)
set(shipped ${KELVRA_RUN_DIR}/kvg.kvl ${KELVRA_RUN_DIR}/eng.kvl ${KELVRA_RUN_DIR}/sch.kvl)
if(CHMCMD)
  list(APPEND shipped ${KELVRA_RUN_DIR}/help.chm)
endif()
install(FILES ${shipped} DESTINATION .)
install(FILES ${KELVRA_PLUGIN_DIR}/cpi.kvi DESTINATION PLUG_INS)

set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VENDOR Kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A key-driven toolbox of school mathematics")
set(CPACK_PACKAGE_FILE_NAME kelvra-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kelvra)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_EXECUTABLES kelvra Kelvra)
# The user's own programs folder, named from the profile: $LOCALAPPDATA
# would be all users' folder when the installer runs as an administrator.
set(CPACK_NSIS_INSTALL_ROOT "$PROFILE\\\\AppData\\\\Local\\\\Programs")
set(CPACK_NSIS_DISPLAY_NAME Kelvra)
set(CPACK_NSIS_PACKAGE_NAME "Kelvra ${PROJECT_VERSION}")
# No administrator: the user's own folder needs none.
set(CPACK_NSIS_DEFINES "RequestExecutionLevel user")
include(CPack)

# The Windows packages as a user gets them: the zip holds the run folder,
# and the installer, run silently under Wine into a folder of its own,
# lays out a program that starts there and shows its first screen.
# Arguments: BUILD (the build folder), WINE_RUN (its Wine wrapper), OUT
# (a scratch folder).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G "ZIP;NSIS" -B ${OUT} WORKING_DIRECTORY ${BUILD}
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cpack failed")
endif()
file(GLOB zip ${OUT}/kelvra-*-win32.zip)
file(GLOB installer ${OUT}/kelvra-*-win32.exe)
if(NOT zip OR NOT installer)
  message(FATAL_ERROR "no zip or installer in ${OUT}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listed)
get_filename_component(top ${zip} NAME_WLE)
foreach(name kelvra.exe kvg.kvl eng.kvl sch.kvl help.chm PLUG_INS/cpi.kvi)
  if(NOT listed MATCHES "${top}/${name}")
    message(FATAL_ERROR "the zip lacks ${name}:\n${listed}")
  endif()
endforeach()

# NSIS takes the folder as the last argument, /D=, in Windows form; Wine
# shows the root of the file system as Z:.
set(folder ${OUT}/installed)
string(REPLACE "/" "\\" windows_folder "Z:${folder}")
execute_process(COMMAND ${WINE_RUN} ${installer} /S "/D=${windows_folder}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the installer failed: ${failed}")
endif()
foreach(name kelvra.exe kvg.kvl eng.kvl sch.kvl help.chm PLUG_INS/cpi.kvi Uninstall.exe)
  if(NOT EXISTS ${folder}/${name})
    message(FATAL_ERROR "the installer did not install ${name}")
  endif()
endforeach()

file(WRITE ${OUT}/keys "as")  # English, then no reminder
execute_process(COMMAND ${WINE_RUN} ${folder}/kelvra.exe WORKING_DIRECTORY ${folder}
  INPUT_FILE ${OUT}/keys OUTPUT_VARIABLE shown RESULT_VARIABLE failed)
if(failed OR NOT shown MATCHES "English")
  message(FATAL_ERROR "the installed program did not start in its folder (${failed}):\n${shown}")
endif()
if(NOT EXISTS ${folder}/kvlg.kvi)
  message(FATAL_ERROR "the installed program could not save its language in its folder")
endif()

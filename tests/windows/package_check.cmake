# The Windows packages as a user gets them: the zip holds the run folder
# and the licence; the installer, run silently under Wine into a folder of
# its own, lays out a program that its Start-menu shortcut starts there,
# keeps a plug-in list the user changed when installed again, and its
# uninstaller leaves nothing behind but that list.
# Each plug-in's program is in both, and its Start-menu entry brings up its
# window, started in the installed folder (it shows the language saved there).
# Arguments: BUILD (the build folder), WINE_RUN (its Wine wrapper), PROBE
# (start_menu_probe.exe), OUT (a scratch folder), PLUGINS (the plug-ins'
# program names).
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
set(plugin_files ${PLUGINS})
list(TRANSFORM plugin_files REPLACE "(.+)" "PLUG_INS/\\1.exe")
foreach(name kelvra.exe kvg.kvl eng.kvl sch.kvl help.chm LICENSE.txt PLUG_INS/cpi.kvi ${plugin_files})
  if(NOT listed MATCHES "${top}/${name}")
    message(FATAL_ERROR "the zip lacks ${name}:\n${listed}")
  endif()
endforeach()

# What the uninstaller must not leave: anything in the Start menu or the
# registry, or a temporary folder that was not there before.
function(left_behind out)
  execute_process(COMMAND ${WINE_RUN} ${PROBE} left OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "start_menu_probe left: ${failed}")
  endif()
  string(REGEX REPLACE "\n$" "" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
left_behind(before)
list(FILTER before INCLUDE REGEX "^temp: ")

# NSIS takes the folder as the last argument, /D=, in Windows form; Wine
# shows the root of the file system as Z:.
set(folder ${OUT}/installed)
string(REPLACE "/" "\\" windows_folder "Z:${folder}")
function(install_silently)
  execute_process(COMMAND ${WINE_RUN} ${installer} /S "/D=${windows_folder}" RESULT_VARIABLE failed
    ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "the installer failed: ${failed}")
  endif()
endfunction()

# The uninstaller hands over to a copy of itself and ends at once; the copy
# is done when the uninstall key has gone and its own folder after it.
function(uninstall_and_wait expected_files)
  execute_process(COMMAND ${WINE_RUN} ${folder}/Uninstall.exe /S RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "the uninstaller failed: ${failed}")
  endif()
  foreach(attempt RANGE 30)
    left_behind(left)
    list(REMOVE_ITEM left ${before})
    if(NOT left)
      break()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.5)
  endforeach()
  set(files "")
  if(EXISTS ${folder})
    file(GLOB_RECURSE files LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
  endif()
  if(left OR NOT files STREQUAL "${expected_files}")
    message(FATAL_ERROR "the uninstaller left ${left} and in its folder [${files}], not [${expected_files}]")
  endif()
endfunction()

install_silently()
foreach(name kelvra.exe kvg.kvl eng.kvl sch.kvl help.chm LICENSE.txt PLUG_INS/cpi.kvi Uninstall.exe
             ${plugin_files})
  if(NOT EXISTS ${folder}/${name})
    message(FATAL_ERROR "the installer did not install ${name}")
  endif()
endforeach()

# Started as the user starts it: the Start-menu entry, in the installed folder.
file(WRITE ${OUT}/keys "as")  # English, then no reminder
execute_process(COMMAND ${WINE_RUN} ${PROBE} start "Kelvra\\Kelvra.lnk" INPUT_FILE ${OUT}/keys
  OUTPUT_VARIABLE shown RESULT_VARIABLE failed)
if(failed OR NOT shown MATCHES "English")
  message(FATAL_ERROR "the Start-menu entry did not start the program (${failed}):\n${shown}")
endif()
if(NOT EXISTS ${folder}/kvlg.kvi)
  message(FATAL_ERROR "the program started from the Start menu did not save its language in its folder")
endif()

# Each plug-in from its entry: its window comes up, in English, the
# language saved in the installed folder, where the entry starts it.
file(WRITE ${folder}/kvlg.kvi 10002)
foreach(plugin IN LISTS PLUGINS)
  execute_process(COMMAND ${WINE_RUN} ${PROBE} show "Kelvra\\${plugin}.lnk" OUTPUT_VARIABLE shown
    RESULT_VARIABLE failed)
  if(failed OR NOT shown MATCHES "window: " OR NOT shown MATCHES "Chinese characters: 0\n")
    message(FATAL_ERROR "the Start-menu entry of ${plugin} did not bring up its window in English (${failed}):\n${shown}")
  endif()
endforeach()

# The shipped plug-in list goes with the rest; one the user added to stays,
# through a second install and the uninstall.
uninstall_and_wait("")
install_silently()
file(APPEND ${folder}/PLUG_INS/cpi.kvi "[4]\r\nName=Mine\r\nFile=mine.exe\r\n")
file(READ ${folder}/PLUG_INS/cpi.kvi changed)
install_silently()
file(READ ${folder}/PLUG_INS/cpi.kvi after_install)
if(NOT after_install STREQUAL changed)
  message(FATAL_ERROR "installing again replaced the user's plug-in list")
endif()
uninstall_and_wait("PLUG_INS;PLUG_INS/cpi.kvi")
file(READ ${folder}/PLUG_INS/cpi.kvi after_uninstall)
if(NOT after_uninstall STREQUAL changed)
  message(FATAL_ERROR "the uninstaller changed the user's plug-in list")
endif()

# A plug-in is declared once, by kelvra_plugin() in its folder's
# CMakeLists.txt (plugins/<id>/, where <id> is the name in lower case), and
# plugins/CMakeLists.txt adds that folder. The declaration makes its two
# programs and enters it in the list that everything else reads, in the
# order of declaration: the shipped plug-in list PLUG_INS/cpi.kvi (a slot
# each), the packages (Linux: the program, desktop entry kelvra-<id>, icons
# from packaging/icons/kelvra-<id>.svg and metainfo org.kelvra.<id>; Windows:
# <Name>.exe with its Start-menu entry), the launcher's help, the tests
# (tests/<id>/ on Linux; on Windows tests/windows/<id>_win32_test.cpp and
# the WINE_TESTS), the installation tests and the pictures.
#
#   kelvra_plugin(<Name>
#     LOGIC <layer>                the logic library, a kelvra_layer() without
#                                  Qt or Windows, which both programs link
#     QT_LIBRARY <library>         the Qt dialogs, in a library the tests link:
#     QT_SOURCES <files...>          its sources
#     QT_MAIN <file>                 and the program's main()
#     WIN32_SOURCES <files...>     the Win32 dialogs (see winkit_program())
#     WIN32_RC <file>              their resource script
#     WIN32_RC_DEPENDS <files...>  what the script includes
#     WIN32_MAIN <file>            the program's wWinMain
#     WINE_TESTS <files...>)       GoogleTest files of tests/<id>/ that need
#                                  only the logic, also run under Wine
#
# The programs are built only where KELVRA_PLUGIN_PROGRAMS is on; the
# declaration alone still enters the plug-in in the list, so the shipped
# list is the same in a build without the plug-ins.
function(kelvra_plugin name)
  cmake_parse_arguments(PLUGIN "" "LOGIC;QT_LIBRARY;QT_MAIN;WIN32_RC;WIN32_MAIN"
    "QT_SOURCES;WIN32_SOURCES;WIN32_RC_DEPENDS;WINE_TESTS" ${ARGN})
  foreach(required LOGIC QT_LIBRARY QT_MAIN WIN32_RC WIN32_MAIN)
    if(NOT PLUGIN_${required})
      message(FATAL_ERROR "kelvra_plugin(${name}): ${required} is missing")
    endif()
  endforeach()
  string(TOLOWER ${name} id)
  set_property(GLOBAL APPEND PROPERTY KELVRA_PLUGIN_NAMES ${name})
  list(TRANSFORM PLUGIN_WINE_TESTS PREPEND ${CMAKE_SOURCE_DIR}/tests/${id}/)
  set_property(GLOBAL PROPERTY KELVRA_PLUGIN_${name}_WINE_TESTS ${PLUGIN_WINE_TESTS})
  set_property(GLOBAL PROPERTY KELVRA_PLUGIN_${name}_LOGIC ${PLUGIN_LOGIC})
  if(NOT KELVRA_PLUGIN_PROGRAMS)
    return()
  endif()

  if(WIN32)
    winkit_program(${name} MAIN ${PLUGIN_WIN32_MAIN} RC ${PLUGIN_WIN32_RC} RC_DEPENDS ${PLUGIN_WIN32_RC_DEPENDS}
      ICON kelvra-${id} SOURCES ${PLUGIN_WIN32_SOURCES} LIBRARIES ${PLUGIN_LOGIC})
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(${PLUGIN_QT_LIBRARY} STATIC ${PLUGIN_QT_SOURCES})
  set_target_properties(${PLUGIN_QT_LIBRARY} PROPERTIES AUTOMOC ON)
  # The icon, the window menu and the language come from the dialog kit.
  target_link_libraries(${PLUGIN_QT_LIBRARY} PUBLIC ${PLUGIN_LOGIC} dialogkit Qt6::Widgets)
  add_program_icon(${PLUGIN_QT_LIBRARY} kelvra-${id})
  add_executable(${name} ${PLUGIN_QT_MAIN})
  target_link_libraries(${name} PRIVATE ${PLUGIN_QT_LIBRARY})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELVRA_PLUGIN_DIR})
endfunction()

# The declared plug-ins' names, in their order, into `variable`.
function(kelvra_plugin_names variable)
  get_property(names GLOBAL PROPERTY KELVRA_PLUGIN_NAMES)
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

# The names as a text: "A, B or C" with `last` " or ", "A, B, C" with ", ".
function(kelvra_plugin_names_text variable last)
  kelvra_plugin_names(names)
  list(POP_BACK names final)
  list(JOIN names ", " text)
  if(text)
    string(APPEND text "${last}")
  endif()
  set(${variable} "${text}${final}" PARENT_SCOPE)
endfunction()

# For the tests: kelvra_plugin_names.h, the names as a C++ array, through
# the INTERFACE library kelvra_plugin_names.
function(kelvra_plugin_names_header)
  kelvra_plugin_names(names)
  list(TRANSFORM names REPLACE "(.+)" "\"\\1\"")
  list(JOIN names ", " items)
  set(folder ${CMAKE_BINARY_DIR}/plugin_names)
  file(CONFIGURE OUTPUT ${folder}/kelvra_plugin_names.h @ONLY CONTENT [[
// The plug-ins the build declares, in the order of the shipped plug-in list.
#pragma once

#include <string>

inline constexpr const char* kelvra_plugin_names[] = {@items@};

// The name of a plug-in's desktop entry and icons: "kelvra-" and its name in lower case.
inline std::string kelvra_plugin_entry(const char* name) {
  std::string entry = "kelvra-";
  for (const char* c = name; *c != '\0'; ++c) entry += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  return entry;
}
]])
  add_library(kelvra_plugin_names INTERFACE)
  target_include_directories(kelvra_plugin_names INTERFACE ${folder})
endfunction()

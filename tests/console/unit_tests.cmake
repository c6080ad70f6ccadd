# The console program's unit tests, by what they need: the portable ones
# run on every build (the Windows build's too), the POSIX ones only where
# POSIX's calls, files and folders are there.
set(KELVRA_PORTABLE_UNIT_TESTS bases_test.cpp console_test.cpp factorial_test.cpp file_times_test.cpp
  help_file_test.cpp long_division_test.cpp magic_square_test.cpp number_theory_test.cpp quadratic_test.cpp
  shell_address_test.cpp statistics_test.cpp trigonometry_test.cpp triples_test.cpp)
set(KELVRA_POSIX_UNIT_TESTS files_test.cpp input_test.cpp profile_test.cpp profile_text_test.cpp
  shell_open_test.cpp speed_test_test.cpp text_files_test.cpp)
list(TRANSFORM KELVRA_PORTABLE_UNIT_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM KELVRA_POSIX_UNIT_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

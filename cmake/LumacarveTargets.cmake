# lumacarve_add_dll(NAME SOURCES ... [LIBS ...])
# A DLL of plain __stdcall C functions. NAME.def beside the sources lists each export with
# its stack size (Foo@8); the DLL exports the undecorated name and the import library maps
# the decorated symbol to it, so callers link against the headers in engine/ as usual.
function(lumacarve_add_dll name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(def ${CMAKE_CURRENT_SOURCE_DIR}/${name}.def)
  add_library(${name} SHARED ${ARG_SOURCES} ${def})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_libraries(${name} PRIVATE lumacarve_engine_headers ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--kill-at)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} -k -d ${def} -D ${name}.dll -l $<TARGET_LINKER_FILE:${name}>
    VERBATIM)
endfunction()

# lumacarve_add_test(NAME SOURCES ... [LIBS ...] [DPI 120] [TIMEOUT seconds]
#                    [CLASSIC] [CLASSIC_FILTER gtest-filter])
# A GoogleTest program run by ctest under Wine with the build's prefix and display. Such
# programs run one at a time: they share the display's one mouse, keyboard focus and
# foreground window, and a window shown by one takes the focus from another.
# CLASSIC also runs it as NAME_classic (NAME_<dpi>dpi_classic) in a prefix whose standard
# controls have no visual themes (LUMACARVE_THEMES=off), for the controls' unthemed paths;
# CLASSIC_FILTER (implies CLASSIC) runs only the tests it matches there. Such a run fails at
# once if the system still has themes.
function(lumacarve_add_test name)
  cmake_parse_arguments(ARG "CLASSIC" "DPI;TIMEOUT;CLASSIC_FILTER" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET ${name})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/TestProgram.rc)
    target_link_libraries(${name} PRIVATE GTest::gmock_main ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    add_dependencies(${name} lumacarve_program)
  endif()
  set(test_name ${name})
  set(dpi 96)
  if(ARG_DPI)
    set(dpi ${ARG_DPI})
    set(test_name ${name}_${ARG_DPI}dpi)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${test_name} PROPERTIES
    ENVIRONMENT "LUMACARVE_DPI=${dpi};LUMACARVE_THEMES=on"
    TIMEOUT ${ARG_TIMEOUT}
    FIXTURES_REQUIRED wine_display)
  set(tests ${test_name})
  if(ARG_CLASSIC OR ARG_CLASSIC_FILTER)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/ThemesOffCheck.cpp)
    target_link_libraries(${name} PRIVATE uxtheme)
    set(filter)
    if(ARG_CLASSIC_FILTER)
      set(filter --gtest_filter=${ARG_CLASSIC_FILTER})
    endif()
    add_test(NAME ${test_name}_classic COMMAND ${name} --gtest_brief=1 ${filter})
    set_tests_properties(${test_name}_classic PROPERTIES
      ENVIRONMENT "LUMACARVE_DPI=${dpi};LUMACARVE_THEMES=off"
      TIMEOUT ${ARG_TIMEOUT}
      FIXTURES_REQUIRED wine_display)
    list(APPEND tests ${test_name}_classic)
  endif()
  set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK wine_desktop)
endfunction()

# lumacarve_add_benchmark(NAME SOURCES ... [LIBS ...])
# A benchmark program (not a test): built with everything, run by hand through
# scripts/wine-run, it prints its own measurements.
function(lumacarve_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
  add_dependencies(${name} lumacarve_program)
endfunction()

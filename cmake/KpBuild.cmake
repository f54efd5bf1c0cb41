# The two helpers every folder uses: one declares a library, one a folder's
# tests. Dependencies are declared where they are used, and PRIVATE. What
# that enforces: a library's sources see only the headers of its own folder
# and of the libraries it declares, and theirs in turn (kp_folder_headers),
# so including a folder it does not declare fails to compile. The link does
# not check it: a static library is never linked on its own, and CMake hands
# a static library's PRIVATE dependencies on to every program that links it,
# so a call into an undeclared library links as long as the program links
# that library anyway. The floors themselves (which folder may declare
# which) are checked by tools/check_layers.sh.

# Files that only one tree builds: *_win.cpp hold Win32 code, *_native.cpp
# the native side of the same platform seam.
function(kp_platform_sources out)
  set(result "")
  foreach(src ${ARGN})
    get_filename_component(stem ${src} NAME_WE)
    if(KP_WIN32 AND stem MATCHES "_native$")
      continue()
    endif()
    if(NOT KP_WIN32 AND stem MATCHES "_win$")
      continue()
    endif()
    list(APPEND result ${src})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# kp_folder_headers(<library> <dependencies>...): the headers a library sees
# and offers. The include path of a library holds a folder of the build with
# one link, to the library's own source folder, and the same folders of the
# libraries it depends on (theirs in turn), so that #include "text/X.h"
# finds text/ only where text/'s library is declared. A header of a folder
# the library does not declare is not found: the compiler stops there.
function(kp_folder_headers name)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(stage ${CMAKE_BINARY_DIR}/folders/${name})
  get_filename_component(parent ${stage}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${stage}/${rel} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${stage})
  foreach(dep ${ARGN})
    if(dep MATCHES "^kp_")
      target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
  endforeach()
endfunction()

# kp_library(<name> [SOURCES <files>] [DIRS <subfolders>] [DEPS <targets>]
#            [PUBLIC_DEPS <targets>] [WINLIBS <system libraries>])
# A static library of the given sources, or, without SOURCES, of every *.cpp
# in the current folder (and in the listed subfolders), minus the other
# tree's platform files. WINLIBS are the Windows system libraries the Win32
# files call; they are linked in the Windows tree only.
function(kp_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DIRS;DEPS;PUBLIC_DEPS;WINLIBS" ${ARGN})
  set(srcs ${A_SOURCES})
  if(NOT srcs)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(dir ${A_DIRS})
      file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
      list(APPEND srcs ${more})
    endforeach()
  endif()
  kp_platform_sources(srcs ${srcs})
  if(NOT srcs)
    message(FATAL_ERROR "kp_library(${name}): no sources")
  endif()
  add_library(${name} STATIC ${srcs})
  kp_folder_headers(${name} ${A_DEPS} ${A_PUBLIC_DEPS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} Threads::Threads)
  if(A_PUBLIC_DEPS)
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS})
  endif()
  if(KP_WIN32 AND A_WINLIBS)
    target_link_libraries(${name} PRIVATE ${A_WINLIBS})
  endif()
endfunction()

# kp_tests(<area> [LIBS <targets>] [EXCLUDE <stems>])
# Every <name>_test.cpp of the current folder becomes test_<area>_<name>, run
# in both trees; <name>_wintest.cpp only in the Windows tree (under Wine),
# <name>_nattest.cpp only natively. Each links LIBS and GoogleTest. Stems in
# EXCLUDE are left for the folder to register itself. The names of the
# executables made go to KP_TESTS_MADE in the caller's scope.
function(kp_tests area)
  cmake_parse_arguments(A "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(KP_WIN32)
    file(GLOB extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_wintest.cpp)
  else()
    file(GLOB extra CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_nattest.cpp)
  endif()
  set(made "")
  foreach(src ${srcs} ${extra})
    get_filename_component(stem ${src} NAME_WE)
    if(stem IN_LIST A_EXCLUDE)
      continue()
    endif()
    kp_test(${area} ${src} ${A_LIBS})
    list(APPEND made test_${area}_${stem})
  endforeach()
  set(KP_TESTS_MADE ${made} PARENT_SCOPE)
endfunction()

# The ctest label of a test of this tree: "wine" for the Windows tree,
# "sanitizer" for the sanitizer trees, "unit" for the plain native tree.
# With it the time a test may take before ctest stops it: a test must fail
# quickly, never hang. The slowest Windows test takes under a minute with
# four running beside it under Wine, a native one a few seconds (several
# times that with the sanitizers).
if(KP_WIN32)
  set(KP_TEST_LABEL wine)
  set(KP_TEST_TIMEOUT 120)
elseif(KP_SANITIZE OR KP_TSAN)
  set(KP_TEST_LABEL sanitizer)
  set(KP_TEST_TIMEOUT 300)
else()
  set(KP_TEST_LABEL unit)
  set(KP_TEST_TIMEOUT 60)
endif()

# kp_test(<area> <source> [<libraries>...]): one GoogleTest executable.
function(kp_test area src)
  get_filename_component(stem ${src} NAME_WE)
  set(exe test_${area}_${stem})
  add_executable(${exe} ${src})
  target_link_libraries(${exe} PRIVATE kp_gtest ${ARGN})
  add_test(NAME ${area}.${stem} COMMAND ${exe})
  set_tests_properties(${area}.${stem} PROPERTIES TIMEOUT ${KP_TEST_TIMEOUT} LABELS ${KP_TEST_LABEL})
  # A test that sends real input moves the display's one cursor and focus:
  # nothing else may run beside it.
  file(READ ${src} text)
  string(FIND "${text}" "SendInput" sends)
  if(NOT sends EQUAL -1)
    set_tests_properties(${area}.${stem} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# kp_leak_checked(<test>...): tests that also prove no block is left behind.
# In the address-sanitizer tree they run with the leak checker on, which the
# rest of that tree's run turns off.
function(kp_leak_checked)
  if(KP_SANITIZE)
    set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
  endif()
endfunction()

# kp_script_test(<name> <label> <command...>): a test driven by a shell script
# (kphost's end-to-end runs take up to about 40 s).
function(kp_script_test name label)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS ${label})
endfunction()

# Paths of files the tests, benchmarks and sheets read, in one place. The
# Windows programs see the build machine's root as drive Z: under Wine.
if(KP_WIN32)
  set(KP_HOST_ROOT "Z:")
else()
  set(KP_HOST_ROOT "")
endif()
set(KP_OPEN_SANS_DIR /usr/share/fonts/truetype/open-sans CACHE PATH "Folder of Open Sans (Debian fonts-open-sans)")
set(KP_OPEN_SANS_DIR_FOR_PROGRAMS "${KP_HOST_ROOT}${KP_OPEN_SANS_DIR}")

# kp_with_fonts(<targets>...): programs that draw text with the shipped fonts.
# Natively the font cache's core is linked in; on Windows the program loads
# the library by name from its own folder. The font paths carry the Windows
# tree's drive prefix.
function(kp_with_fonts)
  foreach(t ${ARGN})
    target_compile_definitions(${t} PRIVATE KP_OPEN_SANS_DIR="${KP_OPEN_SANS_DIR_FOR_PROGRAMS}"
      KP_GLYPH_FONT_FILE="${KP_HOST_ROOT}${KP_GLYPH_FONT}")
    if(KP_WIN32)
      add_dependencies(${t} QuickFontVault)
    else()
      target_link_libraries(${t} PRIVATE kp_fontvault_core)
      target_compile_definitions(${t} PRIVATE KP_FONTVAULT_LINKED)
    endif()
    if(TARGET cvglyphs_font)
      add_dependencies(${t} cvglyphs_font)
    endif()
  endforeach()
endfunction()

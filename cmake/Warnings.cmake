# One warning set for every target of the project.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wnon-virtual-dtor -Werror=return-type)
endfunction()

# velmora_library(<name> [SOURCES ...] [DEPS ...]): the static library velmora_<name>.
# Without the SOURCES keyword it takes every .cpp file of the folder; SOURCES with an empty list
# makes a library still without code.
function(velmora_library folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES AND NOT "SOURCES" IN_LIST ARG_KEYWORDS_MISSING_VALUES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)  # a folder still without code
    add_library(velmora_${folder} INTERFACE)
    target_include_directories(velmora_${folder} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(velmora_${folder} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(velmora_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(velmora_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(velmora_${folder} PUBLIC ${ARG_DEPS})
  velmora_warnings(velmora_${folder})
endfunction()

# velmora_subsystem(<folder> DEPS ...): a subsystem folder as two libraries. velmora_<folder>
# holds its operations and links no Qt Widgets; velmora_<folder>_dialogs holds its widget code
# (every .cpp whose name contains "Dialog" or ends in "Widget" or "Page", a side-panel page)
# and links the operations,
# velmora_widgets and Qt Widgets. WIDGET_SIDE names further files of the folder that need a
# library pulling in Qt Widgets (Qt print support) and so go with the dialogs; WIDGET_DEPS are
# those libraries.
function(velmora_subsystem folder)
  cmake_parse_arguments(ARG "" "" "DEPS;WIDGET_SIDE;WIDGET_DEPS" ${ARGN})
  file(GLOB operations CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(dialogs ${operations})
  list(FILTER dialogs INCLUDE REGEX "/[^/]*(Dialog[^/]*|Widget|Page)\\.cpp$")
  list(FILTER operations EXCLUDE REGEX "/[^/]*(Dialog[^/]*|Widget|Page)\\.cpp$")
  foreach(file ${ARG_WIDGET_SIDE})
    list(REMOVE_ITEM operations ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    list(APPEND dialogs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  velmora_library(${folder} SOURCES ${operations} DEPS ${ARG_DEPS})
  velmora_library(${folder}_dialogs SOURCES ${dialogs}
                  DEPS velmora_${folder} velmora_widgets Qt6::Widgets ${ARG_WIDGET_DEPS})
endfunction()

# velmora_without_widgets(<target>...): programs that must not link Qt Widgets, directly or
# through any library they link (the command-line tool, fuzzers, benchmarks without dialogs).
# The tests check each one (tests/CMakeLists.txt).
function(velmora_without_widgets)
  set_property(GLOBAL APPEND PROPERTY VELMORA_WITHOUT_WIDGETS ${ARGN})
endfunction()

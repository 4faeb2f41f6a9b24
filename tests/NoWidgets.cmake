# cmake -DPROGRAM=<file> -DWIDGET_LINKS=<chains> -P NoWidgets.cmake: fails when the program's
# link graph reaches Qt Widgets (WIDGET_LINKS, found at configure time) or when the built
# program loads libQt6Widgets.
if(WIDGET_LINKS)
  message(FATAL_ERROR "${PROGRAM} links widget code: ${WIDGET_LINKS}")
endif()
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
if(loaded MATCHES "libQt6(Widgets|PrintSupport)[^ ]*")
  message(FATAL_ERROR "${PROGRAM} loads ${CMAKE_MATCH_0}")
endif()
message(STATUS "${PROGRAM}: no Qt Widgets")

# Every help page is copied beside the program in the build tree, and an
# install puts it in <prefix>/share/sondrix/help, the program folder of an
# installed program.
file(REMOVE_RECURSE ${INSTALL_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${INSTALL_DIR}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
file(GLOB pages RELATIVE ${HELP_DIR} ${HELP_DIR}/*)
if(NOT pages)
  message(FATAL_ERROR "no help pages in ${HELP_DIR}")
endif()
foreach(page IN LISTS pages)
  foreach(folder ${PROGRAM_DIR}/help ${INSTALL_DIR}/share/sondrix/help)
    if(NOT EXISTS ${folder}/${page})
      message(FATAL_ERROR "help page ${page} is missing from ${folder}")
    endif()
  endforeach()
endforeach()
if(NOT EXISTS ${INSTALL_DIR}/share/sondrix/e-f.cla)
  message(FATAL_ERROR "the installed program folder lacks its chart file")
endif()
file(REMOVE_RECURSE ${INSTALL_DIR})

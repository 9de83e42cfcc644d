# Runs the chart file generator into OUT_DIR and compares its files with the
# shipped ones in DATA_DIR, byte for byte.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the chart file generator failed (${status})")
endif()
foreach(name e-f.cla Robrtsn.dta)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name} ${DATA_DIR}/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "data/${name} is not what tools/make_chart_files.cpp writes: "
                        "regenerate it with `make_chart_files data`")
  endif()
endforeach()

# The program finds them beside it in the build tree.
if(PROGRAM_DIR)
  foreach(name e-f.cla Robrtsn.dta)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PROGRAM_DIR}/${name} ${DATA_DIR}/${name}
                    RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "${PROGRAM_DIR}/${name} is missing or not the file of data/")
    endif()
  endforeach()
endif()

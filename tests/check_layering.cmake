# Fails when a model folder includes a folder that is not beneath it. The
# folders, from the bottom: base (number text, the user-interface services
# interface), surface (the drawing vocabulary), then core and charting beside
# each other, then results, piles and graphs. Platform, the Qt layer, stands
# on base, surface and charting and beneath core: what a window and the model
# both need (the file choice, the user-interface services) lies in base. The
# windows (*/ui) and app stand above them all.
set(allowed_base base)
set(allowed_surface surface)
set(allowed_core base surface core)
set(allowed_charting base surface charting)
set(allowed_results base surface core charting results)
set(allowed_piles base surface core charting results piles)
set(allowed_graphs base surface core charting results graphs)
set(allowed_platform base surface charting platform)

set(offenders "")
foreach(folder base surface core charting results piles graphs platform)
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" included "${line}")
      list(FIND allowed_${folder} ${included} at)
      if(at EQUAL -1)
        list(APPEND offenders "${f}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" text "${offenders}")
  message(FATAL_ERROR "Folders include folders that are not beneath them:\n${text}")
endif()
message(STATUS "Every model folder includes only the folders beneath it")

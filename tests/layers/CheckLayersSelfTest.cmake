# The layer check against a small tree of its own: a table in the document's form, with a row
# added as a new folder would add it, and files that keep to it or break it in each way the
# check knows. Run as: cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P CheckLayersSelfTest.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/docs/ARCHITECTURE.md [=[
# Architecture

| folder | library | sees | what |
|---|---|---|---|
| `core/` | `tarvik_core` | core | numbers; formulas [mm] |
| `app/` | `tarvik_app` | core, app | the application object |
| `ui/` | `tarvik_ui` | all of the above | windows |
| `ui/sound/` | `tarvik-sound.so` | — | sound |
| `tests/` | test programs | all but ui | tests |

Text after the table.
]=])
file(WRITE ${WORK}/core/Number.h "#include <vector>\n")
file(WRITE ${WORK}/core/Bad.cpp "#include \"app/App.h\"\n#include <QWidget>\n")
file(WRITE ${WORK}/app/App.h "#include \"core/Number.h\"\n")
file(WRITE ${WORK}/ui/Window.cpp "#include \"app/App.h\"\n#include \"ui/sound/Sound.h\"\n")
file(WRITE ${WORK}/ui/sound/Sound.h "#include \"ui/sound/Other.h\"\n")
file(WRITE ${WORK}/ui/sound/Other.h "#include \"core/Number.h\"\n")
file(WRITE ${WORK}/tests/Test.cpp "#include \"app/App.h\"\n#include \"ui/Window.h\"\n")
file(WRITE ${WORK}/ui/Window.h "\n")
file(WRITE ${WORK}/extra/Tool.cpp "\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(expected
  "core/Bad.cpp: includes \"app/App.h\", but core/ may not see app/"
  "core/Bad.cpp: includes the widget header <QWidget>"
  "ui/sound/Other.h: includes \"core/Number.h\", but ui/sound/ may not see core/"
  "tests/Test.cpp: includes \"ui/Window.h\", but tests/ may not see ui/"
  "extra/Tool.cpp: extra/ has no row in the layer table"
  "5 include(s) across the layers")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree that breaks its layers:\n${output}")
endif()
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report: ${line}\nIt said:\n${output}")
  endif()
endforeach()
message(STATUS "The layer check reads the table and finds each kind of fault")

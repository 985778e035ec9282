# Fails when a file includes a folder its layer may not see, or when a logic folder includes
# a widget header. Run as: cmake -DROOT=<source tree> [-DQT_HEADERS=<Qt include dir>] -P CheckLayers.cmake
#
# Includes name their folder ("core/NumberFormat.h"); a name without one is looked up beside
# the including file first, as the compiler does.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source tree) is not set")
endif()

# The folders each folder may include. Logic never sees the windows; nothing but the tools
# themselves sees tools/.
set(allowed_core core)
set(allowed_device core device)
set(allowed_project core project)
set(allowed_report core report)
set(allowed_settings core settings)
set(allowed_resources resources)
set(allowed_app core device project report settings app)
set(allowed_ui core device project report settings resources app ui)
set(allowed_tools core device project report settings tools)
set(allowed_fuzz core device project report settings fuzz)
set(allowed_benchmarks core device project report settings resources app ui tests benchmarks)
set(allowed_tests core device project report settings resources app ui tests)
set(logic_folders core device project report settings app)

# Widget headers: every header of Qt's widget modules, and the common ones by name in case
# the Qt headers are not where the build found them.
set(widget_headers QtWidgets QWidget QLabel QApplication QDialog QMainWindow QMessageBox QPushButton
    QLineEdit QComboBox QCheckBox QFileDialog QSvgWidget QtSvgWidgets QVideoWidget)
if(QT_HEADERS)
  foreach(module QtWidgets QtSvgWidgets QtMultimediaWidgets QtOpenGLWidgets QtPrintSupport)
    if(IS_DIRECTORY ${QT_HEADERS}/${module})
      file(GLOB names RELATIVE ${QT_HEADERS}/${module} ${QT_HEADERS}/${module}/*)
      list(APPEND widget_headers ${module} ${names})
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES widget_headers)

set(violations "")
foreach(folder IN ITEMS core device project report settings resources app ui tools fuzz benchmarks tests)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${ROOT} ${source})
    get_filename_component(source_dir ${source} DIRECTORY)
    set(may_see ${allowed_${folder}})
    # The tests of the tools may see what they test.
    if(relative MATCHES "^tests/(cli|tools)/")
      list(APPEND may_see tools)
    endif()
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name ${CMAKE_MATCH_1})
        if(EXISTS ${source_dir}/${name})
          get_filename_component(target ${source_dir}/${name} ABSOLUTE)
        else()
          get_filename_component(target ${ROOT}/${name} ABSOLUTE)
        endif()
        file(RELATIVE_PATH target_relative ${ROOT} ${target})
        if(NOT EXISTS ${target})
          continue() # a generated header (moc, ui_*.h): not a layer of the tree
        endif()
        string(REGEX MATCH "^[^/]+" target_folder "${target_relative}")
        if(NOT target_relative MATCHES "/" OR target_relative MATCHES "^\\.\\.")
          list(APPEND violations "${relative}: includes \"${name}\", outside the folders of the tree")
        elseif(NOT target_folder IN_LIST may_see)
          list(APPEND violations "${relative}: includes \"${name}\", but ${folder}/ may not see ${target_folder}/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>" AND folder IN_LIST logic_folders)
        set(name ${CMAKE_MATCH_1})
        string(REGEX REPLACE "^.*/" "" base "${name}")
        string(REGEX MATCH "^[^/]+" module "${name}")
        if(base IN_LIST widget_headers OR module IN_LIST widget_headers)
          list(APPEND violations "${relative}: includes the widget header <${name}>, but ${folder}/ has no windows")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# Files of one folder that include each other in a circle.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeCycles.cmake)
list(APPEND violations ${cycle_violations})

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " listing "${violations}")
  message(FATAL_ERROR "${count} include(s) across the layers:\n  ${listing}")
endif()
message(STATUS "Every include stays within its layer")

# Fails when a file includes a folder its layer may not see, when a folder of the tree has no
# layer, or when a logic folder includes a widget header. The layers are the table of
# docs/ARCHITECTURE.md ("## Layers"), read here, so that the document and the check cannot
# disagree. Run as:
#   cmake -DROOT=<source tree> [-DQT_HEADERS=<Qt include dir>] [-DLAYER_TABLE=<markdown file>] -P CheckLayers.cmake
#
# A row of the table: | `folder/`[, `folder/`...] | library | sees | what |. "sees" is a list of
# folders, "all of the above" (every folder of the rows above), "all but <list>" (every folder of
# the table but those) or "—" (nothing else). A folder always sees itself and what lies inside
# it; a file belongs to the deepest folder of the table that holds it.
#
# Includes name their folder ("core/NumberFormat.h"); a name without one is looked up beside
# the including file first, as the compiler does.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT (the source tree) is not set")
endif()
if(NOT LAYER_TABLE)
  set(LAYER_TABLE ${ROOT}/docs/ARCHITECTURE.md)
endif()

# ---- The table --------------------------------------------------------------------------------

file(READ ${LAYER_TABLE} document)
string(FIND "${document}" "| folder | library | sees | what |" table_start)
if(table_start EQUAL -1)
  message(FATAL_ERROR "${LAYER_TABLE}: no layer table (| folder | library | sees | what |)")
endif()
string(SUBSTRING "${document}" ${table_start} -1 table)
# The table ends at the first line that is not a row. Semicolons and brackets would cut CMake's
# lists in the wrong places; the descriptions are not read.
string(REGEX REPLACE "\n[^|][^\n]*.*$" "" table "${table}")
string(REGEX REPLACE "\n$" "" table "${table}")
string(REPLACE ";" "," table "${table}")
string(REPLACE "[" "(" table "${table}")
string(REPLACE "]" ")" table "${table}")
string(REPLACE "\n" ";" rows "${table}")
list(REMOVE_AT rows 0 1) # the heading and its rule

# "core, `device/`, ui" -> core;device;ui
function(folder_list text out)
  string(REPLACE "`" "" text "${text}")
  string(REGEX REPLACE "[ \t]*,[ \t]*" ";" text "${text}")
  set(names "")
  foreach(name IN LISTS text)
    string(STRIP "${name}" name)
    string(REGEX REPLACE "/+$" "" name "${name}")
    if(NOT name MATCHES "^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*$")
      message(FATAL_ERROR "${LAYER_TABLE}: \"${name}\" in the layer table is not a folder")
    endif()
    list(APPEND names ${name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

set(folders "")      # every folder of the table, in order
set(pending_rows "") # row numbers whose "sees" needs the whole table
set(row_count 0)
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^\\|([^|]*)\\|[^|]*\\|([^|]*)\\|.*\\|[ \t]*$")
    message(FATAL_ERROR "${LAYER_TABLE}: a layer table row is not | folder | library | sees | what |: ${row}")
  endif()
  set(folder_cell "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" sees_cell)
  folder_list("${folder_cell}" row_folders)
  math(EXPR row_count "${row_count} + 1")
  set(row_folders_${row_count} ${row_folders})
  if(sees_cell STREQUAL "all of the above")
    set(row_sees_${row_count} ${folders})
  elseif(sees_cell MATCHES "^all but (.+)$")
    folder_list("${CMAKE_MATCH_1}" excluded)
    set(row_excluded_${row_count} ${excluded})
    list(APPEND pending_rows ${row_count})
  elseif(sees_cell STREQUAL "—" OR sees_cell STREQUAL "-" OR sees_cell STREQUAL "")
    set(row_sees_${row_count} "")
  else()
    folder_list("${sees_cell}" row_sees_${row_count})
  endif()
  list(APPEND folders ${row_folders})
endforeach()
list(REMOVE_DUPLICATES folders)
if(NOT folders)
  message(FATAL_ERROR "${LAYER_TABLE}: the layer table has no rows")
endif()

# Whether `path` is `folder` or lies inside it.
function(is_within path folder out)
  string(LENGTH "${folder}/" length)
  string(SUBSTRING "${path}/" 0 ${length} head)
  if(head STREQUAL "${folder}/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

foreach(number IN LISTS pending_rows)
  set(seen "")
  foreach(folder IN LISTS folders)
    set(keep TRUE)
    foreach(excluded IN LISTS row_excluded_${number})
      is_within("${folder}" "${excluded}" inside)
      if(inside)
        set(keep FALSE)
      endif()
    endforeach()
    if(keep)
      list(APPEND seen ${folder})
    endif()
  endforeach()
  set(row_sees_${number} ${seen})
endforeach()

# A row names what it sees by folders of the table; a folder named twice sees what both rows say.
foreach(number RANGE 1 ${row_count})
  foreach(name IN LISTS row_sees_${number} row_excluded_${number})
    if(NOT name IN_LIST folders)
      message(FATAL_ERROR "${LAYER_TABLE}: the layer table names ${name}/, which has no row")
    endif()
  endforeach()
  foreach(folder IN LISTS row_folders_${number})
    list(APPEND may_see_${folder} ${folder} ${row_sees_${number}})
  endforeach()
endforeach()

# The deepest folder of the table that holds `path` (relative to ROOT), or "".
function(layer_of path out)
  set(best "")
  set(best_length 0)
  foreach(folder IN LISTS folders)
    is_within("${path}" "${folder}" inside)
    string(LENGTH "${folder}" length)
    if(inside AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The file an include names: beside the including file first, as the compiler looks, else from
# the root of the tree. Also used by IncludeCycles.cmake.
function(resolve_include source_dir name out)
  if(EXISTS ${source_dir}/${name})
    get_filename_component(target ${source_dir}/${name} ABSOLUTE)
  else()
    get_filename_component(target ${ROOT}/${name} ABSOLUTE)
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

# ---- Widget headers ---------------------------------------------------------------------------

# Only the windows link Qt Widgets (the paragraph under the table).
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

# ---- The check --------------------------------------------------------------------------------

set(violations "")
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
foreach(relative IN LISTS sources)
  # Build folders (build*/) hold generated files; they are not part of the tree.
  if(relative MATCHES "^build")
    continue()
  endif()
  set(source ${ROOT}/${relative})
  get_filename_component(source_dir ${source} DIRECTORY)
  layer_of("${relative}" folder)
  if(folder STREQUAL "")
    string(REGEX MATCH "^[^/]+" top "${relative}")
    list(APPEND violations "${relative}: ${top}/ has no row in the layer table")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      resolve_include("${source_dir}" "${name}" target)
      if(NOT EXISTS ${target})
        continue() # a generated header (moc, ui_*.h): not a layer of the tree
      endif()
      file(RELATIVE_PATH target_relative ${ROOT} ${target})
      if(NOT target_relative MATCHES "/" OR target_relative MATCHES "^\\.\\.")
        list(APPEND violations "${relative}: includes \"${name}\", outside the folders of the tree")
        continue()
      endif()
      set(allowed FALSE)
      foreach(seen IN LISTS may_see_${folder})
        is_within("${target_relative}" "${seen}" inside)
        if(inside)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        layer_of("${target_relative}" target_folder)
        if(target_folder STREQUAL "")
          string(REGEX MATCH "^[^/]+" target_folder "${target_relative}")
        endif()
        list(APPEND violations "${relative}: includes \"${name}\", but ${folder}/ may not see ${target_folder}/")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(name ${CMAKE_MATCH_1})
      string(REGEX MATCH "^[^/]+" top "${relative}")
      if(NOT top IN_LIST logic_folders)
        continue()
      endif()
      string(REGEX REPLACE "^.*/" "" base "${name}")
      string(REGEX MATCH "^[^/]+" module "${name}")
      if(base IN_LIST widget_headers OR module IN_LIST widget_headers)
        list(APPEND violations "${relative}: includes the widget header <${name}>, but ${top}/ has no windows")
      endif()
    endif()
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

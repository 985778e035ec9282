# tarvik-cli project create -> project show round trip, vlc-table, and a damaged file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/values.txt "12.5\r\n-3\n1,234.5\nabc\n7\n20\n")
file(READ ${DATA}/vlc_table_point.csv golden)

function(run expected_rc)
  execute_process(COMMAND ${CLI} --locale en_US ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "tarvik-cli ${ARGN}: exit ${rc}, expected ${expected_rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected to find ${part} in:\n${text}")
  endif()
endfunction()

# A text file is no picture: the create fails naming it, and wrong slots or kinds are usage errors.
run(1 project create ${WORK}/bad.tPRJ --values ${WORK}/values.txt --picture 2=${WORK}/values.txt)
expect_contains("${err}" "values.txt")
run(2 project create ${WORK}/bad.tPRJ --values ${WORK}/values.txt --picture 5=${WORK}/values.txt)
run(2 project create ${WORK}/bad.tPRJ --values ${WORK}/values.txt --kind Robot)

run(0 project create ${WORK}/p.tPRJ --values ${WORK}/values.txt --kind Scanner --height 250.5
    --machine-id "Press 7" --note "after repair" --picture-note 3=Guard --include 4)
# -3, 1,234.5 and abc are no stop times: skipped, and named on standard error.
expect_contains("${err}" "Lines skipped: 3 (line numbers: 2, 3, 4)")
run(0 project show ${WORK}/p.tPRJ)
expect_contains("${out}" "\"values\":[12.5,7,20]")
expect_contains("${out}" "\"SafetyDeviceText\":\"Safety Scanner\",\"DeviceParamsText\":\"H=250.5 mm\",\"ID\":2,\"d\":-1,\"Height\":250.5")
expect_contains("${out}" "\"PictureNote3\":\"Guard\"")
expect_contains("${out}" "\"IncludePicture4\":true")
expect_contains("${out}" "\"MachineID\":\"Press 7\",\"Note\":\"after repair\"")
expect_contains("${out}" "\"pictures\":[null,null,null,null]")
file(SIZE ${WORK}/p.tPRJ size)
if(NOT size EQUAL 1156)
  message(FATAL_ERROR "project of 3 values without pictures has ${size} bytes, expected 1156")
endif()

# An empty file and a missing one.
file(WRITE ${WORK}/cut.tPRJ "")
run(1 project show ${WORK}/cut.tPRJ)
expect_contains("${err}" "Invalid/Corrupted file!")
run(1 project show ${WORK}/missing.tPRJ)
expect_contains("${err}" "Invalid/Corrupted file!")
run(2 project show)

run(0 vlc-table ${WORK}/table.csv)
file(READ ${WORK}/table.csv table)
if(NOT table STREQUAL golden)
  message(FATAL_ERROR "vlc-table differs from the golden file")
endif()

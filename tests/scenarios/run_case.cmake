# Runs the furrow program once and checks how it ended. Used by the scenario tests:
#   cmake -DPROGRAM=<furrow> -DARGS=<args separated by |> -DSTATUS=<exit status>
#         [-DMESSAGE=<text the output must hold>] [-DSAVE=<save file, removed first>]
#         [-DBLOCKER=<a plain file to create, e.g. where a folder should be>]
#         [-DNO_FILE=<a path that must not exist afterwards>] -P run_case.cmake
string(REPLACE "|" ";" args "${ARGS}")
if(SAVE)
  file(REMOVE "${SAVE}" "${SAVE}-wal" "${SAVE}-shm")
endif()
if(BLOCKER)
  get_filename_component(dir "${BLOCKER}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${BLOCKER}" "not a folder\n")
endif()
execute_process(COMMAND "${PROGRAM}" ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n--- stdout\n${out}--- stderr\n${err}")
endif()
if(DEFINED MESSAGE)
  string(FIND "${all}" "${MESSAGE}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output does not hold \"${MESSAGE}\"\n--- stdout\n${out}--- stderr\n${err}")
  endif()
endif()
if(NO_FILE AND EXISTS "${NO_FILE}")
  message(FATAL_ERROR "${NO_FILE} exists, but nothing should have been written")
endif()

# Build steps around translations/galewright_en.ts, run with cmake -P.
#
# MODE=release: lrelease TS into QM; fails unless every entry is finished.
# MODE=sources: lupdate SOURCES into a scratch copy of TS; fails when the
# sources hold a text that TS lacks (a new tr() not yet translated).
cmake_minimum_required(VERSION 3.25)

if(MODE STREQUAL "release")
  execute_process(COMMAND ${LRELEASE} ${TS} -qm ${QM}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX MATCH "Generated ([0-9]+) translation\\(s\\) \\(([0-9]+) finished and ([0-9]+) unfinished\\)"
    summary "${output}")
  set(finished ${CMAKE_MATCH_2})
  set(unfinished ${CMAKE_MATCH_3})
  string(REGEX MATCH "Ignored ([0-9]+) untranslated" ignored "${output}")
  if(NOT result EQUAL 0 OR NOT summary)
    message(FATAL_ERROR "lrelease failed on ${TS}:\n${output}${errors}")
  endif()
  if(NOT unfinished EQUAL 0 OR ignored)
    file(REMOVE ${QM})
    message(FATAL_ERROR "${TS} has unfinished or untranslated entries:\n${output}"
      "Fill them in (see tools/update-translations).")
  endif()
elseif(MODE STREQUAL "sources")
  get_filename_component(scratch ${STAMP} DIRECTORY)
  set(copy ${scratch}/galewright_en.check.ts)
  file(COPY_FILE ${TS} ${copy})
  execute_process(COMMAND ${LUPDATE} -locations none -source-language zh_CN -target-language en
    ${SOURCES} -ts ${copy} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX MATCH "Found ([0-9]+) source text\\(s\\) \\(([0-9]+) new and" summary "${output}")
  if(NOT result EQUAL 0 OR NOT summary)
    message(FATAL_ERROR "lupdate failed:\n${output}${errors}")
  endif()
  if(NOT CMAKE_MATCH_2 EQUAL 0)
    message(FATAL_ERROR "The sources hold ${CMAKE_MATCH_2} text(s) that ${TS} does not have:\n${output}"
      "Run tools/update-translations and fill them in.")
  endif()
  file(REMOVE ${copy})
  file(TOUCH ${STAMP})
else()
  message(FATAL_ERROR "TranslationCheck.cmake: MODE must be release or sources")
endif()

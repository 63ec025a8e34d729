# astar-graph --lang with a value other than de or en: status 2 and the usage, before any window.
foreach(value fr "" DE)
  execute_process(COMMAND ${PROGRAM} --lang "${value}" RESULT_VARIABLE status
    ERROR_VARIABLE error OUTPUT_QUIET)
  if(NOT status EQUAL 2 OR NOT error MATCHES "--lang takes de or en" OR NOT error MATCHES "usage:")
    message(FATAL_ERROR "--lang '${value}': status ${status}, said: ${error}")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE usage)
if(NOT status EQUAL 0 OR NOT usage MATCHES "--lang de\\|en")
  message(FATAL_ERROR "--help does not list --lang: ${usage}")
endif()

# Fails if the built program holds any symbol of the core library (maa::) or
# of vantrel (vantrel::), or holds no symbol of its own (so that an empty
# listing cannot pass).
execute_process(COMMAND "${NM}" -C "${PROGRAM}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${PROGRAM}")
endif()
if(NOT symbols MATCHES "quorrel::")
  message(FATAL_ERROR "no quorrel:: symbols in ${PROGRAM}")
endif()
foreach(other "maa::" "vantrel::")
  if(symbols MATCHES "${other}")
    message(FATAL_ERROR "${PROGRAM} holds ${other} symbols: it may not link the core or vantrel")
  endif()
endforeach()

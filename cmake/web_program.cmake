# The web build: every library is compiled with exceptions (a program ends
# by throwing ProgramEnd), and each program is linked as a module that a Web
# Worker loads, its blocking reads suspended by Asyncify.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Links `target` as NAME.js and NAME.wasm in build/web/programs: a factory
# createProgram() for the worker script, with maa_run (the whole program,
# returning its exit status) callable while it waits for the page.
function(maa_web_program target name)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/programs)
  target_link_options(${target} PRIVATE
    -sASYNCIFY
    -sMODULARIZE=1
    -sEXPORT_NAME=createProgram
    -sENVIRONMENT=worker
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_maa_run
    -sEXPORTED_RUNTIME_METHODS=ccall)
endfunction()

# A program's compute module for the page's picture: computes a step or a
# prelude from words given and returns their values as JSON
# (maa_compute_step, maa_compute_prelude, and the functions named after
# `name`). Loaded only when the student edits a word, so it adds nothing to
# the page's first load.
function(maa_web_compute target name)
  set(exports _maa_compute_step _maa_compute_prelude)
  foreach(function IN LISTS ARGN)
    list(APPEND exports _${function})
  endforeach()
  list(JOIN exports "," exports)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/programs)
  target_link_options(${target} PRIVATE
    -sMODULARIZE=1
    -sEXPORT_NAME=createCompute
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=${exports}
    -sEXPORTED_RUNTIME_METHODS=ccall)
endfunction()

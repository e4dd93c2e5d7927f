# maa_add_program(NAME LIBRARY library [PAGE_SOURCES file...]
#                 [COMPUTE_EXPORTS function...])
#
# One of the console programs over its library, as this build makes it:
# natively the executable NAME from src/main.cpp, which is given the
# project's version; in the web build the module NAME_web from
# src/page_main.cpp and the PAGE_SOURCES, linked with the bridge to the page
# (maa_page_bridge; maa_web_program), and the module NAME_compute from
# src/page_compute.cpp, which computes again a step or prelude that the
# student edits in the picture (maa_web_compute); both with the page's
# messages (maa_page_protocol). COMPUTE_EXPORTS: the compute module's
# functions beyond the two that every program's has.
function(maa_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LIBRARY" "PAGE_SOURCES;COMPUTE_EXPORTS")
  if(NOT arg_LIBRARY)
    message(FATAL_ERROR "maa_add_program needs the program's LIBRARY")
  endif()
  maa_program_target(target ${name})
  if(MAA_BUILD_WEB)
    add_executable(${target} src/page_main.cpp ${arg_PAGE_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARY} maa_page_protocol maa_page_bridge maa_warnings)
    maa_web_program(${target} ${name})
    add_executable(${name}_compute src/page_compute.cpp)
    target_link_libraries(${name}_compute PRIVATE ${arg_LIBRARY} maa_page_protocol maa_warnings)
    maa_web_compute(${name}_compute ${name}_compute ${arg_COMPUTE_EXPORTS})
  else()
    add_executable(${target} src/main.cpp)
    target_link_libraries(${target} PRIVATE ${arg_LIBRARY} maa_platform maa_warnings)
    target_compile_definitions(${target} PRIVATE MAA_VERSION="${PROJECT_VERSION}")
  endif()
endfunction()

# maa_program_target(VARIABLE NAME): sets VARIABLE to the target that
# maa_add_program makes for program NAME in this build.
function(maa_program_target variable name)
  if(MAA_BUILD_WEB)
    set(${variable} ${name}_web PARENT_SCOPE)
  else()
    set(${variable} ${name} PARENT_SCOPE)
  endif()
endfunction()

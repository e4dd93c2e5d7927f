# LICENSE and the package's copyright file must grant the same licence: the
# permission text of LICENSE is the copyright file's stand-alone "License:"
# paragraph (its lines indented by one blank, " ." for an empty line), and
# both name the same holder and year. Run with -DSOURCE.
set(failures "")

file(READ ${SOURCE}/LICENSE licence)
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(FIND "${licence}" "Permission is hereby granted" start)
if(start LESS 0)
  message(FATAL_ERROR "LICENSE: no permission text")
endif()
string(SUBSTRING "${licence}" ${start} -1 permission)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder_line "${licence}")
set(holder "${CMAKE_MATCH_1}")

file(READ ${SOURCE}/release/copyright copyright)
# The stand-alone licence paragraph: "License: NAME" at the start of a
# paragraph, followed only by indented lines.
string(REGEX MATCH "\n\nLicense: ([^\n]+)((\n [^\n]*)+)" paragraph "${copyright}")
if(NOT paragraph)
  list(APPEND failures "release/copyright: no stand-alone License paragraph with its text")
else()
  set(name "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "\n \\." "\n" text "${text}")
  string(REGEX REPLACE "\n " "\n" text "${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  if(NOT text STREQUAL permission)
    list(APPEND failures "release/copyright: the text of License ${name} differs from LICENSE")
  endif()
  if(NOT copyright MATCHES "\nFiles: \\*\nCopyright: ([^\n]*)\nLicense: ${name}\n")
    list(APPEND failures "release/copyright: Files: * does not come with Copyright and License: ${name}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL holder)
    list(APPEND failures "release/copyright: 'Copyright: ${CMAKE_MATCH_1}', LICENSE: '${holder}'")
  endif()
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()

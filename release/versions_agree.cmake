# The project's version must be the one that the manual pages and the top
# entry of the change log show. Run with -DVERSION, -DPACKAGE and -DSOURCE.
set(failures "")
string(REPLACE "." "\\." version_re "${VERSION}")

foreach(page vantrel.1 quorrel.1 maa-vectors.1)
  file(STRINGS ${SOURCE}/man/${page} th REGEX "^\\.TH ")
  if(NOT th MATCHES "\"${PACKAGE} ${version_re}\"")
    list(APPEND failures "man/${page}: '${th}' does not name \"${PACKAGE} ${VERSION}\"")
  endif()
endforeach()

file(STRINGS ${SOURCE}/release/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^${PACKAGE} \\(${version_re}\\) ")
  list(APPEND failures "release/changelog: top entry '${top}' is not for ${PACKAGE} ${VERSION}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()

# The project's version must be the one that the manual pages, the top
# entry of the change log and the newest release in NEWS.md show, and that
# release is dated as the change log's top entry is signed. Run with
# -DVERSION, -DPACKAGE and -DSOURCE.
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

# The date of the top entry's signature line, " -- NAME <ADDRESS>  Tue, 22
# Dec 2026 00:00:00 +0000", as YYYY-MM-DD.
file(STRINGS ${SOURCE}/release/changelog signatures REGEX "^ -- ")
set(signature "")
if(signatures)
  list(GET signatures 0 signature)
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(released "")
if(signature MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  list(FIND months ${CMAKE_MATCH_2} month)
  if(month GREATER_EQUAL 0)
    math(EXPR month "${month} + 1")
    string(LENGTH "${day}" day_digits)
    if(day_digits EQUAL 1)
      set(day "0${day}")
    endif()
    if(month LESS 10)
      set(month "0${month}")
    endif()
    set(released "${year}-${month}-${day}")
  endif()
endif()
if(released STREQUAL "")
  list(APPEND failures "release/changelog: the top entry's signature '${signature}' gives no date")
endif()

# NEWS.md: its newest release is the first "## " heading other than
# "## Unreleased", and must read "## VERSION - YYYY-MM-DD".
file(STRINGS ${SOURCE}/NEWS.md headings REGEX "^## ")
set(newest "")
foreach(heading IN LISTS headings)
  if(NOT heading STREQUAL "## Unreleased")
    set(newest "${heading}")
    break()
  endif()
endforeach()
set(expected "## ${VERSION} - ${released}")
if(newest STREQUAL "")
  list(APPEND failures "NEWS.md: no release heading; the newest must read \"${expected}\"")
elseif(NOT newest STREQUAL expected)
  list(APPEND failures "NEWS.md: the newest release '${newest}' is not \"${expected}\" \
(the project's version, dated as release/changelog's top entry)")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()

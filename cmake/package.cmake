# The Debian package of the programs, made by CPack from what the install
# rules put in place (tools/package builds it).
set(MAA_PACKAGE_MAINTAINER
  "maa-console maintainers <maintainers@users.noreply.c-seed-d2de471b.example>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MAA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MAA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "step-by-step consoles for the Message Authenticator Algorithm (MAA)")
set(CPACK_PACKAGE_DESCRIPTION
  "Two interactive console programs that run the Message Authenticator\n\
Algorithm of ISO 8731-2 one step at a time and print every intermediate\n\
value, so that each line can be held against the standard's test tables.\n\
Use them to check another implementation, to teach the algorithm, or from\n\
scripts that feed them a session on standard input.\n\
.\n\
vantrel speaks in mixed case and computes on whole 32-bit words; it can\n\
time a run of repeated message blocks. quorrel speaks in upper case,\n\
computes byte by byte on words held as four byte cells and prints the time\n\
of every main-loop step.\n\
.\n\
maa-vectors writes test vectors drawn from a seed to reach the algorithm's\n\
edge cases, each computed by both implementations, and checks a file of\n\
vectors written by another implementation, value by value.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MAA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are read from the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# man, which shows the manual pages, is not on a minimal Debian; nor is
# python3, which runs the example implementation that probe is shown with.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "man-db, python3")

include(CPack)

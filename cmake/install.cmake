# What `cmake --install` puts where, under the prefix: the three programs in
# bin/, their manual pages in share/man/man1/ and the documents (README,
# the news, the user guide, example sessions, change log, copyright) in
# share/doc/maa-console/.
include(GNUInstallDirs)

set(MAA_PACKAGE_NAME maa-console)
set(MAA_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${MAA_PACKAGE_NAME})

# Directories made by the install are readable by all, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vantrel quorrel maa-vectors RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the change log are installed compressed, the way man and
# Debian read them; gzip -n leaves the name and time out of the header, so
# the same sources give the same files.
find_program(MAA_GZIP gzip)
set(maa_compressed "")
function(maa_gzip source name)
  set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
  if(MAA_GZIP)
    add_custom_command(OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      COMMAND ${MAA_GZIP} -n -9 -f ${copy}
      DEPENDS ${source}
      COMMENT "Compressing ${name}"
      VERBATIM)
    set(maa_compressed ${maa_compressed} ${copy}.gz PARENT_SCOPE)
    set(maa_installed ${copy}.gz PARENT_SCOPE)
  else()
    set(maa_installed ${source} PARENT_SCOPE)
  endif()
endfunction()

foreach(page vantrel.1 quorrel.1 maa-vectors.1)
  maa_gzip(${CMAKE_SOURCE_DIR}/man/${page} ${page})
  install(FILES ${maa_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

maa_gzip(${CMAKE_SOURCE_DIR}/release/changelog changelog)
install(FILES ${maa_installed} DESTINATION ${MAA_DOC_DIR})
install(FILES README.md NEWS.md doc/guide.md release/copyright DESTINATION ${MAA_DOC_DIR})

if(maa_compressed)
  add_custom_target(maa_compressed_docs ALL DEPENDS ${maa_compressed})
endif()

# The example sessions, the published test tables with their README, and the
# shipped vectors, as records and in JSON, with the JSON Schemas of the files.
install(DIRECTORY examples/ DESTINATION ${MAA_DOC_DIR}/examples)
# The tables are found by name, as the conformance tests find them.
file(GLOB maa_conformance_tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/conformance/table*.vec)
file(GLOB maa_schemas CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/conformance/maa_*_schema.json)
install(FILES conformance/README.md ${maa_conformance_tables} conformance/vectors.vec conformance/vectors.json
  ${maa_schemas} DESTINATION ${MAA_DOC_DIR}/conformance)
# The example implementation that maa-vectors probe drives, with its small MAA.
install(FILES vectors/test/programs/maa.py vectors/test/programs/maa_answer.py DESTINATION ${MAA_DOC_DIR}/probe)

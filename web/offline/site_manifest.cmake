# Writes the site's service worker: the list of the site's files and a
# version made of the project's version and a hash of every file's content,
# so that any change to the site gives a new worker and a new cache.
#   cmake -DSITE=DIR -DVERSION=V -DTEMPLATE=FILE -P site_manifest.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js README.txt)
list(SORT files)
set(all "")
set(listed "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} one)
  string(APPEND all "${f} ${one}\n")
  string(APPEND listed "  './${f}',\n")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 12 digest)
set(SITE_VERSION ${VERSION}-${digest})
string(REGEX REPLACE ",\n$" "" SITE_FILES "${listed}")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)

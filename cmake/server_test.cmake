# The local server of the web edition (web/serve.py) and the step that puts
# a built site in place under it, tested on 127.0.0.1 with Debian's pytest:
# no browser and no emscripten, so every build with tests runs them.
add_test(NAME web.local_server
  COMMAND /usr/bin/python3 -m pytest -q -p no:cacheprovider ${CMAKE_SOURCE_DIR}/web/test/serve_test.py)
set_tests_properties(web.local_server PROPERTIES LABELS server TIMEOUT 300)

# Writes the table of the values as the page's module, web/js/value_table.js,
# from values/values.json: the JSON as it stands, exported. Run it after a
# change of the table (cmake -P values/value_table_module.cmake from the top
# of the tree, or the build's target value_table_module); a unit test of the
# page fails while the module differs from the table.
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(READ ${top}/values/values.json table)
string(STRIP "${table}" table)
file(WRITE ${top}/web/js/value_table.js
  "// Made from values/values.json by values/value_table_module.cmake: edit that\n"
  "// file and run the script again, never this one.\n"
  "export const VALUE_TABLE = ${table};\n")

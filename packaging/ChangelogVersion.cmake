# The version comes from the newest entry of packaging/changelog, the Debian
# changelog the package ships, so the two never disagree. Included before
# project(), which takes the version this sets.
set(KOLMIRAS_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${KOLMIRAS_CHANGELOG} newestEntry LIMIT_COUNT 1)
if(NOT newestEntry MATCHES "^kolmiras \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "${KOLMIRAS_CHANGELOG} must start with 'kolmiras (X.Y.Z) ...', not '${newestEntry}'")
endif()
set(KOLMIRAS_VERSION ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOLMIRAS_CHANGELOG})

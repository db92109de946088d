# The newest release in the software centre's metadata and the manual page's footer both name
# the version being built, so a version bump cannot leave either behind.
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" match "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(SEND_ERROR "newest release in ${METAINFO} is '${CMAKE_MATCH_1}', not ${VERSION}")
endif()

file(STRINGS ${MAN_PAGE} title REGEX "^\\.TH ")
string(REGEX MATCH "\"Zentaflorix ([^\"]*)\"" match "${title}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(SEND_ERROR "${MAN_PAGE} names version '${CMAKE_MATCH_1}', not ${VERSION}")
endif()

# cmake -DMETAINFO=FILE -DVERSION=X.Y.Z -P CheckRelease.cmake: fails unless the first
# <release> in FILE has version X.Y.Z.
file(READ ${METAINFO} text)
string(REGEX MATCH "<release version=\"([^\"]*)\"" found "${text}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${METAINFO}: newest release is '${CMAKE_MATCH_1}', expected '${VERSION}'")
endif()

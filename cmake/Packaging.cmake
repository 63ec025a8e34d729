# The Debian package: cpack -G DEB in the build folder (or scripts/package.sh).
set(CPACK_PACKAGE_NAME astar-graph)
set(CPACK_PACKAGE_VENDOR "The A* in Graph developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "route finding on a graph that builds itself")
set(CPACK_PACKAGE_DESCRIPTION "\
Point-like nodes drift on a black plate, link up when they come close and come to rest\n\
among their neighbours; in every frame an A* search finds a route between two nodes and\n\
busy links grow into thick trails. Includes astar-graph-run, which plays scripted\n\
sessions without a window, and astar-graph-sweep, which runs many plates over settings\n\
and seeds and summarises them.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The A* in Graph developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the programs link come from dpkg-shlibdeps; what they load at run time does not:
# Qt's platform plugins (the window cannot open without one) and the font the layout is
# measured with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine")
# The sweep program draws its pictures with gnuplot and runs across machines with GNU parallel.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnuplot-nox, parallel")

include(CPack)

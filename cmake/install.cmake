# Installing and packaging. The layout is what the programs look for relative
# to their own program file (host/program_dir.h): <prefix>/bin/velmdb finds
# velm beside itself, in <prefix>/bin, where a user runs `velm --batch` too,
# and <prefix>/share/velmdb/zipcodes.tsv. These places are fixed, not taken
# from GNUInstallDirs, so that a changed data directory cannot part the
# programs from their files.
include(GNUInstallDirs)

set(VELMDB_PROGRAMS velmdb dbreset velm)
# The vCard converter, where the tree has it.
if(TARGET velmdb-vcard)
  list(APPEND VELMDB_PROGRAMS velmdb-vcard)
endif()
install(TARGETS ${VELMDB_PROGRAMS} RUNTIME DESTINATION bin)
install(FILES ${CMAKE_SOURCE_DIR}/data/zipcodes.tsv ${CMAKE_SOURCE_DIR}/data/zipcodes.LICENSE
        DESTINATION share/velmdb)

# Every page in man/ goes, compressed as Debian's policy asks (gzip -9n: no
# name or time stamp, the same bytes every build), to the section its suffix
# names.
find_program(GZIP gzip REQUIRED)
file(GLOB velmdb_man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[1-9])
set(velmdb_compressed)
foreach(page ${velmdb_man_pages})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\.([1-9])$" "\\1" section ${name})
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP} -9n -c ${page} > ${compressed}
    DEPENDS ${page} VERBATIM)
  list(APPEND velmdb_compressed ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The package's own documents: the README, the copyright file in Debian's
# machine-readable format, and the changelog a native package carries.
string(TIMESTAMP VELMDB_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${GZIP} -9n -c ${CMAKE_BINARY_DIR}/doc/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog VERBATIM)
add_custom_target(velmdb_documents ALL
  DEPENDS ${velmdb_compressed} ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/doc/copyright
              ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make deb` (or `cmake --build build --target deb`)
# gives build/velmdb_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmdb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven address database for the terminal")
# The extended description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "VELMDB keeps names and postal addresses in a full-screen terminal program:\n\
add, find, browse, tag, import and export them, and print envelopes and label\n\
sheets as PDF through its envelope printer velm. velmdb-vcard exchanges\n\
addresses with vCards; dbreset repairs and checks a damaged data file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${VELMDB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMDB_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # The runtime libraries (ncurses, cairo, the C++ library) as the binaries need them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncursesw6, libtinfo6, libcairo2, libstdc++6, libc6")
endif()
include(CPack)

# `deb`: builds everything, then the package.
add_custom_target(deb
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G DEB
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Building the Debian package"
  VERBATIM)
add_dependencies(deb ${VELMDB_PROGRAMS} velmdb_documents)

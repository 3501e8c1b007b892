# What `cmake --install` puts in place beside the programs and the share/
# folder (src/CMakeLists.txt installs those), and the Debian package of it
# all that `cpack -G DEB` makes.
#
# A package installs under /usr: configure its build with
# -DCMAKE_INSTALL_PREFIX=/usr, so that the help file directory compiled into
# the programs is the one the package fills (scripts/check_package.sh does).

set(KURVATO_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kurvato)

# Manual pages and the changelog, compressed as Debian ships them when gzip
# is there. One page tells of both programs; kurvato87(1) links to it.
set(KURVATO_GZIP_DIR ${CMAKE_CURRENT_BINARY_DIR}/gz)
file(MAKE_DIRECTORY ${KURVATO_GZIP_DIR})
find_program(KURVATO_GZIP gzip)
set(KURVATO_BUILT_FILES)
function(kurvato_install_compressed source name destination)
  if(KURVATO_GZIP)
    add_custom_command(
      OUTPUT ${KURVATO_GZIP_DIR}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${KURVATO_GZIP_DIR}/${name}
      COMMAND ${KURVATO_GZIP} -9nf ${KURVATO_GZIP_DIR}/${name}
      DEPENDS ${source}
      VERBATIM)
    set(KURVATO_BUILT_FILES ${KURVATO_BUILT_FILES} ${KURVATO_GZIP_DIR}/${name}.gz PARENT_SCOPE)
    install(FILES ${KURVATO_GZIP_DIR}/${name}.gz DESTINATION ${destination})
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()
if(KURVATO_GZIP)
  set(KURVATO_MAN_SUFFIX .gz)
else()
  set(KURVATO_MAN_SUFFIX "")
endif()
kurvato_install_compressed(${PROJECT_SOURCE_DIR}/man/kurvato.1 kurvato.1
                           ${CMAKE_INSTALL_MANDIR}/man1)
file(CREATE_LINK kurvato.1${KURVATO_MAN_SUFFIX} ${KURVATO_GZIP_DIR}/kurvato87.1${KURVATO_MAN_SUFFIX}
     SYMBOLIC)
install(FILES ${KURVATO_GZIP_DIR}/kurvato87.1${KURVATO_MAN_SUFFIX}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
kurvato_install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog changelog ${KURVATO_DOCDIR})

# The README with the docs/ folder it links to, and the copyright file, which
# holds the licence's text.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${KURVATO_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${KURVATO_DOCDIR}/docs)

# Bash completion, which bash-completion finds by the command's name:
# kurvato87's is a link to kurvato's.
set(KURVATO_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kurvato.bash-completion
        DESTINATION ${KURVATO_COMPLETIONS_DIR} RENAME kurvato)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/completions)
file(CREATE_LINK kurvato ${CMAKE_CURRENT_BINARY_DIR}/completions/kurvato87 SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/completions/kurvato87
        DESTINATION ${KURVATO_COMPLETIONS_DIR})

# The desktop entry starts the window; its icon is drawn as SVG, and the
# PNG sizes that desktops without SVG look for are made from it when
# rsvg-convert is there.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kurvato.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kurvato.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(KURVATO_RSVG_CONVERT rsvg-convert)
if(KURVATO_RSVG_CONVERT)
  foreach(size 16 32 48 64 128 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/kurvato.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${KURVATO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${PROJECT_SOURCE_DIR}/packaging/kurvato.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/packaging/kurvato.svg
      VERBATIM)
    list(APPEND KURVATO_BUILT_FILES ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endif()
add_custom_target(kurvato_install_files ALL DEPENDS ${KURVATO_BUILT_FILES})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurvato)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kurvato developers")
set(CPACK_PACKAGE_CONTACT "The Kurvato developers <kurvato@kurvato.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive least-squares curve fitting in the text console")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kurvato takes up to 300 points (X, F(x)), typed or read from a data file"
  "or a CSV table, lets you view, edit and smooth them, fits a least-squares"
  "polynomial of order 1 to 14 and plots points and curve. The fit can be"
  "read off a report, a typed X or a cursor on the plot, saved and printed;"
  "a batch fit writes its report or JSON to standard output."
  "."
  "It runs in an 80x25 terminal, with pixel plots through kitty or sixel"
  "graphics and braille characters elsewhere, or in a window of its own."
  "kurvato computes in a 6-byte real format, kurvato87 evaluates some"
  "expressions in 80-bit extended precision.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the programs link; the window's SDL2 is loaded
# only for --window, and lp only prints.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(STATUS "Packaging: the .deb installs under /usr, but the programs look for their "
                 "help file in ${KURVATO_DATADIR} first; configure with "
                 "-DCMAKE_INSTALL_PREFIX=/usr for a package")
endif()
include(CPack)

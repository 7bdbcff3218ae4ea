# What `cmake --install` lays out under its prefix (/usr for the package built
# by scripts/package.sh): the read-only install folder lib/vistrel/ with the
# executable, the updater, the component modules, the help pages, the
# version file, the delivered empty database as the template of every
# user's books, and the mark that makes the program keep its data in
# ~/Vistrel (common/program_folder.h); the command bin/vistrel; the desktop
# entry, icons and file types, the manual page and the copyright file
# under share/.
set(VISTREL_INSTALL_DIR lib/vistrel)
set(_package_files ${CMAKE_BINARY_DIR}/package-files)

install(TARGETS Vistrel UpDate RUNTIME DESTINATION ${VISTREL_INSTALL_DIR})
# Every component module of components/.
get_property(_component_targets DIRECTORY ${CMAKE_SOURCE_DIR}/components PROPERTY BUILDSYSTEM_TARGETS)
foreach(_target IN LISTS _component_targets)
  get_target_property(_type ${_target} TYPE)
  if(_type STREQUAL "MODULE_LIBRARY")
    install(TARGETS ${_target} LIBRARY DESTINATION ${VISTREL_INSTALL_DIR})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${VISTREL_INSTALL_DIR}/help)
install(FILES ${VISTREL_PROGRAM_DIR}/Vistrel.version DESTINATION ${VISTREL_INSTALL_DIR})

# The template: always a freshly made empty database (the build's program
# folder may hold books a developer works with).
add_custom_command(OUTPUT ${_package_files}/vistrel.gdb
  COMMAND ${CMAKE_COMMAND} -E rm -f ${_package_files}/vistrel.gdb
  COMMAND vistrel_make_database ${CMAKE_SOURCE_DIR}/store/schema.sql ${_package_files}/vistrel.gdb
  DEPENDS vistrel_make_database ${CMAKE_SOURCE_DIR}/store/schema.sql
  COMMENT "Delivered empty database for the package"
  VERBATIM)
add_custom_target(database_template ALL DEPENDS ${_package_files}/vistrel.gdb)
install(FILES ${_package_files}/vistrel.gdb DESTINATION ${VISTREL_INSTALL_DIR}/template)

file(CONFIGURE OUTPUT ${_package_files}/Vistrel.packaged
  CONTENT "The program files of a package installation; each user's books are in ~/Vistrel.\n")
install(FILES ${_package_files}/Vistrel.packaged DESTINATION ${VISTREL_INSTALL_DIR})

# The command: a link to the executable (the program finds its install
# folder through the link).
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${VISTREL_INSTALL_DIR}/Vistrel \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vistrel\" SYMBOLIC)
")

# The desktop entry for the whole system: the command by name, no working
# folder (each user's is the data folder the program finds itself).
file(READ ${CMAKE_SOURCE_DIR}/desktop/vistrel.desktop.in _entry)
string(REPLACE "@EXEC@" "vistrel" _entry "${_entry}")
string(REPLACE "@TRYEXEC@" "vistrel" _entry "${_entry}")
string(REGEX REPLACE "Path=@PATH@\n" "" _entry "${_entry}")
file(CONFIGURE OUTPUT ${_package_files}/vistrel.desktop CONTENT "${_entry}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/desktop/vistrel.desktop.in)
install(FILES ${_package_files}/vistrel.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/vistrel.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(_size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/vistrel-${_size}.png
    DESTINATION share/icons/hicolor/${_size}x${_size}/apps RENAME vistrel.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/vistrel-mime.xml DESTINATION share/mime/packages RENAME vistrel.xml)

# The manual page, compressed as Debian keeps them (no name or time inside).
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${_package_files}/vistrel.1.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/docs/vistrel.1 > ${_package_files}/vistrel.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/vistrel.1
  COMMENT "Manual page vistrel.1"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${_package_files}/vistrel.1.gz)
install(FILES ${_package_files}/vistrel.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/vistrel)

# Run by cpack after it has made the packages: adds the field Built-Using, the source packages of the libraries
# that the tool holds whole (CPACK_HUSHLATTICE_CLI_BUILT_USING), to the tool's package. The package is taken apart
# and put together again by dpkg-deb, its files and their owners and modes as they were.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    cmake_path(GET deb FILENAME name)
    if(NOT name MATCHES "^${CPACK_HUSHLATTICE_CLI_PACKAGE}_.*\\.deb$")
        continue()
    endif()
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/built-using)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    # The field goes before the blank line that ends the control file's one paragraph.
    file(READ ${tree}/DEBIAN/control control)
    string(STRIP "${control}" control)
    file(WRITE ${tree}/DEBIAN/control "${control}\nBuilt-Using: ${CPACK_HUSHLATTICE_CLI_BUILT_USING}\n")
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${deb} OUTPUT_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()

# hushlattice_debian_source(ARCHIVE RESULT): sets RESULT to the Debian source package that the installed package
# holding ARCHIVE was built from, as "name;version"; empty where dpkg does not know the file. A change of the
# archive, as an update brings it, configures the build again.
function(hushlattice_debian_source archive result)
    set(${result} "" PARENT_SCOPE)
    find_program(DPKG_QUERY dpkg-query)
    if(NOT DPKG_QUERY OR NOT EXISTS "${archive}")
        return()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${archive}")
    # dpkg lists a file under the path it was packaged with, which a link in the path may hide.
    file(REAL_PATH "${archive}" real)
    foreach(path IN ITEMS "${archive}" "${real}")
        execute_process(COMMAND ${DPKG_QUERY} -S "${path}" OUTPUT_VARIABLE owner RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0)
            break()
        endif()
    endforeach()
    # "libc6-dev:amd64: /usr/lib/x86_64-linux-gnu/libc.a"
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^ ,]+): ")
        return()
    endif()
    execute_process(COMMAND ${DPKG_QUERY} -W "-f=\${source:Package};\${source:Version}" ${CMAKE_MATCH_1}
                    OUTPUT_VARIABLE source RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
        set(${result} "${source}" PARENT_SCOPE)
    endif()
endfunction()

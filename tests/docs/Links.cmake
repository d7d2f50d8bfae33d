# Fails, naming each fault, unless every relative link and picture in README.md and docs/*.md names a file that
# exists, and README.md links to every page in docs/ and shows every picture in docs/images/.
cmake_minimum_required(VERSION 3.25)
file(GLOB pages RELATIVE "${SOURCE}" "${SOURCE}/docs/*.md")
file(GLOB pictures RELATIVE "${SOURCE}" "${SOURCE}/docs/images/*.png")
set(faults "")

# The relative targets of the Markdown links and the HTML pictures in a page, as paths from the source folder.
function(targets_of page out)
    file(READ "${SOURCE}/${page}" text)
    # A bracket in a list item would keep CMake from splitting the list there, so the link's opening goes first.
    string(REPLACE "](" "href=\"" text "${text}")
    string(REGEX MATCHALL "href=\"[^)]+\\)|src=\"[^\"]+\"" links "${text}")
    get_filename_component(folder "${page}" DIRECTORY)
    set(found "")
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^(href|src)=\"([^)\"#]*).*$" "\\2" target "${link}")
        if(target STREQUAL "" OR target MATCHES "^[a-z]+:")
            continue() # a place in the same page, or a web address
        endif()
        cmake_path(APPEND folder "${target}" OUTPUT_VARIABLE path)
        cmake_path(NORMAL_PATH path)
        list(APPEND found "${path}")
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(page README.md ${pages})
    targets_of("${page}" targets)
    foreach(target IN LISTS targets)
        if(NOT EXISTS "${SOURCE}/${target}")
            string(APPEND faults "\n  ${page} links to ${target}, which does not exist")
        endif()
    endforeach()
endforeach()

targets_of(README.md shown)
foreach(wanted IN LISTS pages pictures)
    if(NOT wanted IN_LIST shown)
        string(APPEND faults "\n  README.md does not lead to ${wanted}")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "Broken documentation links:${faults}")
endif()

cmake_minimum_required(VERSION 3.25)
# Puts the page together: the template's markers replaced by the style, the page's script, and the worker's
# script with the engine, which the page starts as a Web Worker from the text of a script element.
#
# The page's script and the worker's are ES modules, which the page cannot fetch from one file; each goes into one
# script, after the modules it imports, with those imports dropped (the modules share the script's scope, so their
# top-level names must differ) and their exports made plain declarations.
set(SCRIPT_TEXT "")
set(placed "")
function(place module)
    if(module IN_LIST placed)
        return()
    endif()
    cmake_path(GET module PARENT_PATH folder)
    file(READ ${module} text)
    # Without the semicolon, which would split the list.
    string(REGEX MATCHALL "(^|\n)import {[^}]*} from '\\./[A-Za-z]+\\.mjs'" imports "${text}")
    foreach(import ${imports})
        string(REGEX REPLACE ".*'\\./([A-Za-z]+\\.mjs)'$" "\\1" imported "${import}")
        place(${folder}/${imported})
    endforeach()
    string(REGEX REPLACE "(^|\n)import {[^}]*} from '\\./[A-Za-z]+\\.mjs';\n" "\\1" text "${text}")
    string(REGEX REPLACE "(^|\n)export " "\\1" text "${text}")
    if(text MATCHES "(^|\n)(import|export)[ {]")
        message(FATAL_ERROR "${module} imports something other than the page's own modules, or exports in a way "
                            "that the assembly does not know")
    endif()
    set(SCRIPT_TEXT "${SCRIPT_TEXT}${text}\n" PARENT_SCOPE)
    set(placed ${placed} ${module} PARENT_SCOPE)
endfunction()
place(${SCRIPT})
set(PAGE_TEXT "${SCRIPT_TEXT}")
set(SCRIPT_TEXT "")
set(placed "")
place(${WORKER})
set(WORKER_TEXT "${SCRIPT_TEXT}")
set(SCRIPT_TEXT "${PAGE_TEXT}")

foreach(part STYLE ENGINE)
    file(READ ${${part}} ${part}_TEXT)
endforeach()
# Only the end of a script element could cut one short.
foreach(part SCRIPT WORKER ENGINE)
    string(FIND "${${part}_TEXT}" "</script" cut)
    if(NOT cut EQUAL -1)
        message(FATAL_ERROR "the page's ${part} holds \"</script\", which would end its script element")
    endif()
endforeach()
file(READ ${TEMPLATE} page)
string(REPLACE "/*@STYLE@*/" "${STYLE_TEXT}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${SCRIPT_TEXT}" page "${page}")
string(REPLACE "/*@WORKER@*/" "${WORKER_TEXT}\n${ENGINE_TEXT}" page "${page}")
file(WRITE ${OUTPUT} "${page}")

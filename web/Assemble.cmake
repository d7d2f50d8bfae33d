cmake_minimum_required(VERSION 3.25)
# Puts the page together: the template's markers replaced by the style, the page's script, and the worker's
# script with the engine, which the page starts as a Web Worker from the text of a script element.
foreach(part STYLE SCRIPT WORKER ENGINE)
    file(READ ${${part}} ${part}_TEXT)
endforeach()
# Only the end of a script element could cut one short.
foreach(part SCRIPT WORKER ENGINE)
    string(FIND "${${part}_TEXT}" "</script" cut)
    if(NOT cut EQUAL -1)
        message(FATAL_ERROR "${${part}} holds \"</script\", which would end its script element")
    endif()
endforeach()
file(READ ${TEMPLATE} page)
string(REPLACE "/*@STYLE@*/" "${STYLE_TEXT}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${SCRIPT_TEXT}" page "${page}")
string(REPLACE "/*@WORKER@*/" "${WORKER_TEXT}\n${ENGINE_TEXT}" page "${page}")
file(WRITE ${OUTPUT} "${page}")

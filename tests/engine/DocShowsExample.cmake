# Fails unless the page DOC shows the program EXAMPLE exactly, as its C++ code block, so that the example a reader
# copies is the one that the tests build and run.
file(READ "${DOC}" doc)
file(READ "${EXAMPLE}" example)
string(FIND "${doc}" "```cpp\n${example}```\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${DOC} does not show ${EXAMPLE} as it is: copy the file into its block")
endif()

# Fails unless README.md shows examples/HideAndRead.cpp exactly, as its C++ code block, so that the example a
# reader copies is the one that the tests build and run.
file(READ "${README}" readme)
file(READ "${EXAMPLE}" example)
string(FIND "${readme}" "```cpp\n${example}```\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "README.md does not show examples/HideAndRead.cpp as it is: copy the file into its block")
endif()

# The page, fonts and all, within its size budget.
file(SIZE ${PAGE} size)
if(size GREATER LIMIT)
    message(FATAL_ERROR "${PAGE} is ${size} bytes, over ${LIMIT}")
endif()
message(STATUS "${PAGE}: ${size} bytes of at most ${LIMIT}")

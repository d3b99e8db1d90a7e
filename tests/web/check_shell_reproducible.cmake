# The page's shell written twice, in different seconds and under different hash seeds of Python: the same
# bytes, or two builds of one commit would give two pages.
#   cmake -DPYTHON=... -DSCRIPT=make_page_shell.py -DINPUTS=a|b|... -DFOLDER=... -P check_shell_reproducible.cmake
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(outputs "")
foreach(seed IN ITEMS 1 2)
    set(output ${FOLDER}/shell-${seed}.html)
    file(REMOVE ${output})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONHASHSEED=${seed} ${PYTHON} ${SCRIPT} ${INPUTS} ${output}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${SCRIPT} failed: ${status}")
    endif()
    list(APPEND outputs ${output})
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.2)
endforeach()
list(GET outputs 0 first)
list(GET outputs 1 second)
file(SHA256 ${first} first_hash)
file(SHA256 ${second} second_hash)
if(NOT first_hash STREQUAL second_hash)
    message(FATAL_ERROR "two runs of ${SCRIPT} differ: ${first} ${second}")
endif()
message(STATUS "the shell twice: ${first_hash}")

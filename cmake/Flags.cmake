# The project's own compiler flags: warnings, -Werror, the sanitizers, and what the WebAssembly build needs.
# Each of the project's targets takes them privately through tarvel_apply_flags, so a project that builds
# this one with add_subdirectory and links tarvel::core inherits none of them.

if(EMSCRIPTEN)
    # The core reports its faults by exception; emscripten leaves them out unless told (compile and link).
    add_compile_options(-fexceptions)
    add_link_options(-fexceptions)
endif()

function(tarvel_apply_flags target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${TARVEL_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${TARVEL_WERROR}>:-Werror>)
    endif()
    if(TARVEL_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                 -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(TARVEL_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

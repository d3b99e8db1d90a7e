# The project's own compiler flags: warnings, -Werror, the sanitizers, and what the WebAssembly build needs.
# Each of the project's targets takes them privately through tarvel_apply_flags, so a project that builds
# this one with add_subdirectory and links tarvel::core inherits none of them.

if(EMSCRIPTEN)
    # The core reports its faults by exception; emscripten leaves them out unless told (compile and link).
    # WebAssembly's own exceptions (every browser since 2022, Node 17 and later) cost nothing until one is
    # thrown; -fexceptions, emscripten's older way, makes each call that may throw a round trip through
    # JavaScript, which doubles the time the page takes to load its tables.
    set(TARVEL_WASM_EXCEPTIONS -fwasm-exceptions CACHE STRING "How the WebAssembly build throws: -fwasm-exceptions or -fexceptions")
    add_compile_options(${TARVEL_WASM_EXCEPTIONS})
    add_link_options(${TARVEL_WASM_EXCEPTIONS})
    # em++ runs its JavaScript optimizer under node, which needs acorn; a node that is not Debian's own
    # does not look in Debian's module folder, so every link is told where it lies.
    find_path(TARVEL_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH
              DOC "A folder that holds the node module acorn (Debian's node-acorn)")
    if(NOT TARVEL_NODE_MODULES)
        message(FATAL_ERROR "emscripten needs the node module acorn: install Debian's node-acorn "
                            "(tools/install-deps.sh --web) or set TARVEL_NODE_MODULES to its folder")
    endif()
    if(NOT DEFINED CMAKE_CXX_LINKER_LAUNCHER)
        set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TARVEL_NODE_MODULES})
    endif()
endif()

function(tarvel_apply_flags target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${TARVEL_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${TARVEL_WERROR}>:-Werror>)
        # No folder of this build in what it makes (debug information, __FILE__): the same package
        # wherever the tree lies. The build folder may sit inside the source folder, so it is mapped last,
        # which is the map the compiler tries first.
        target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=tarvel
                                                 -ffile-prefix-map=${PROJECT_BINARY_DIR}=tarvel-build)
    endif()
    if(TARVEL_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                 -fno-omit-frame-pointer)
        # A static library is linked by its users, who then need the sanitizers' run-time libraries;
        # their sources are still compiled with their own flags.
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            target_link_options(${target} INTERFACE -fsanitize=address,undefined)
        else()
            target_link_options(${target} PRIVATE -fsanitize=address,undefined)
        endif()
    endif()
    if(TARVEL_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

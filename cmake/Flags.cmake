# The project's own compiler flags: warnings, -Werror, the sanitizers, and what the WebAssembly build needs.
# Each of the project's targets takes them privately through tarvel_apply_flags, so a project that builds
# this one with add_subdirectory and links tarvel::core inherits none of them.

if(EMSCRIPTEN)
    # Every WebAssembly target says how it throws (tarvel_apply_flags): the suites under Node with
    # WebAssembly's own exceptions, the page without any (tarvel_apply_page_flags).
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

# The page's own targets, in the WebAssembly build: flags for a core without exceptions.
function(tarvel_apply_page_flags target)
    set_target_properties(${target} PROPERTIES TARVEL_PAGE ON)
    tarvel_apply_flags(${target})
endfunction()

function(tarvel_apply_flags target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    if(EMSCRIPTEN)
        get_target_property(page ${target} TARVEL_PAGE)
        if(page)
            # The page's core: no C++ exceptions (a run-time error leaves it through StopOnRunTimeError)
            # and nothing of WebAssembly after its first version, pinned so that a newer compiler's
            # defaults cannot slip a feature in: so it runs in every engine that has WebAssembly at all.
            # WebAssembly's own exceptions need Chrome 95, Safari 15.2, Firefox 100; emscripten's older
            # ones, through JavaScript, make the page larger and its start slower.
            target_compile_options(${target} PRIVATE -fno-exceptions -mcpu=mvp)
            target_link_options(${target} PRIVATE -fno-exceptions -mcpu=mvp)
        else()
            # The suites under Node catch what the core throws; WebAssembly's own exceptions cost nothing
            # until one is thrown.
            target_compile_options(${target} PRIVATE -fwasm-exceptions)
            target_link_options(${target} PRIVATE -fwasm-exceptions)
        endif()
    endif()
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

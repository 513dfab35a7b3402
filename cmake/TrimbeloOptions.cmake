# Compiler options every target of ours shares: link trimbelo_options.
add_library(trimbelo_options INTERFACE)
if(MSVC)
    # Our sources are UTF-8; /permissive- holds MSVC to the standard as -Wpedantic does.
    target_compile_options(trimbelo_options INTERFACE /W4 /permissive- /utf-8)
    if(TRIMBELO_WERROR)
        target_compile_options(trimbelo_options INTERFACE /WX)
    endif()
else()
    target_compile_options(trimbelo_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
    if(TRIMBELO_WERROR)
        target_compile_options(trimbelo_options INTERFACE -Werror)
    endif()
endif()
# The Windows API in its wide (UTF-16) form only, without the min and max macros.
if(WIN32)
    target_compile_definitions(trimbelo_options INTERFACE
        UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
endif()
# The core catches exceptions (file and JSON readers); emscripten turns catching off
# unless asked. WebAssembly's own exceptions, but JavaScript-emulated ones in a target
# whose TRIMBELO_JS_EXCEPTIONS property is on (the card module: this emscripten's Asyncify
# takes no others).
if(EMSCRIPTEN)
    set(exceptions
        $<IF:$<BOOL:$<TARGET_PROPERTY:TRIMBELO_JS_EXCEPTIONS>>,-fexceptions,-fwasm-exceptions>)
    target_compile_options(trimbelo_options INTERFACE ${exceptions})
    target_link_options(trimbelo_options INTERFACE ${exceptions})
endif()

# WebAssembly's bulk memory makes memcpy, memmove and memset one instruction each; without
# it emscripten's memcpy copies byte by byte between ends aligned differently, as most of
# the 257-byte socket records are (describe of every socket: a tenth faster). For the core's
# libraries only: this clang keeps the thread-locals of embind's headers under bulk memory,
# and the linker refuses those without atomics. Every browser with WebAssembly's exceptions
# has it.
function(trimbelo_bulk_memory target)
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -mbulk-memory)
    endif()
endfunction()
if(TRIMBELO_SANITIZE)
    target_compile_options(trimbelo_options INTERFACE
        -fsanitize=${TRIMBELO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(trimbelo_options INTERFACE -fsanitize=${TRIMBELO_SANITIZE})
endif()

# Adds every subfolder of the current folder that has a CMakeLists.txt, so that a new
# room (an app, a test area) needs no edit here.
function(trimbelo_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Release builds (the package's) take Debian's hardening flags (fortify, stack protector,
# relro and bind-now; the compiler makes PIE by default). Their optimisation and debug
# flags stay CMake's, and the build's own folders are mapped away so that no path of the
# build ends up in a program.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    find_program(TRIMBELO_DPKG_BUILDFLAGS dpkg-buildflags)
    # Not for a cross build (WebAssembly, Windows): Debian's flags are for Debian's own
    # C library, which the target does not have (no stack protector, no fortified calls).
    if(TRIMBELO_DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(
                COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                        ${TRIMBELO_DPKG_BUILDFLAGS} --get ${kind}
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
            if(kind STREQUAL "LDFLAGS")
                target_link_options(trimbelo_options INTERFACE ${flags})
            else()
                target_compile_options(trimbelo_options INTERFACE ${flags})
            endif()
        endforeach()
    endif()
    if(NOT MSVC)
        target_compile_options(trimbelo_options INTERFACE
            -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
            -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
    endif()
endif()

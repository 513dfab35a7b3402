# Compiler options every target of ours shares: link trimbelo_options.
add_library(trimbelo_options INTERFACE)
target_compile_options(trimbelo_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(TRIMBELO_WERROR)
    target_compile_options(trimbelo_options INTERFACE -Werror)
endif()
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

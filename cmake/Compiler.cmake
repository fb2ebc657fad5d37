if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ 12 frees a lambda's captures twice inside co_await. Use clang-19: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(VAULT_HOT_OPTIMISATION -O2 CACHE STRING "Optimisation of the folders that crunch numbers")
set(VAULT_COLD_OPTIMISATION -O2 CACHE STRING "Optimisation of all other folders")
set(VAULT_SANITIZERS "" CACHE STRING "Value of -fsanitize=")
option(VAULT_FUZZ "Build the fuzz targets" OFF)

# No contraction: a race must give the same bits on every machine.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -gline-tables-only
                    -fdebug-compilation-dir=. "SHELL:-Xclang -fno-pch-timestamp")
add_compile_options(-Wno-deprecated-declarations)  # clang blames us for what std::stable_sort uses inside

# `__FILE__`, assertions, the line tables and the sanitizers' reports name a file from the repository's root, as
# `src/race/Race.cpp`, so that every clone compiles the same bytes and an object that the shared cache holds from
# another clone names no file of that clone. The launcher hands the compiler each file by its way from the build
# folder, `../../src/race/Race.cpp`, which the map and the undefined-behaviour sanitizer strip. A build folder outside
# the clone sees it by its full path, and keeps its own name under build/.
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${CMAKE_BINARY_DIR} NORMALIZE build_inside)
if(build_inside)
    file(RELATIVE_PATH root_from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    string(REGEX REPLACE "/$" "" root_from_build "${root_from_build}")
    string(REGEX MATCHALL "[.][.]" levels_up "${root_from_build}")
    list(LENGTH levels_up levels_up)
    if(levels_up EQUAL 0)
        set(root_from_build .)
        set(levels_up 1)
    endif()
    add_compile_options(-ffile-prefix-map=${root_from_build}/=)
else()
    set(root_from_build ${PROJECT_SOURCE_DIR})
    cmake_path(GET CMAKE_BINARY_DIR FILENAME build_folder)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/${build_folder}/)
endif()
add_link_options(-fuse-ld=mold LINKER:--as-needed)
include_directories(${PROJECT_SOURCE_DIR}/src)

if(VAULT_SANITIZERS)
    add_compile_options(-fsanitize=${VAULT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(build_inside)
        add_compile_options(-fsanitize-undefined-strip-path-components=${levels_up})
    endif()
    add_link_options(-fsanitize=${VAULT_SANITIZERS})
    add_compile_definitions(VAULT_SANITIZED _GLIBCXX_ASSERTIONS)
endif()

# The usual form also names the header by its full path, which would keep clones from sharing the cache.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/tools/cached-compile ${root_from_build})

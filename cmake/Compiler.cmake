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

# `__FILE__`, assertions and the line tables name a file from the repository's root, as `src/race/Race.cpp`, so that
# every clone compiles the same bytes and an object that the shared cache holds from another clone names no file of
# that clone. The build folder keeps its own name under build/ even when it stands elsewhere.
cmake_path(GET CMAKE_BINARY_DIR FILENAME build_folder)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/${build_folder}/)
add_link_options(-fuse-ld=mold LINKER:--as-needed)
include_directories(${PROJECT_SOURCE_DIR}/src)

if(VAULT_SANITIZERS)
    add_compile_options(-fsanitize=${VAULT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VAULT_SANITIZERS})
    add_compile_definitions(VAULT_SANITIZED _GLIBCXX_ASSERTIONS)
endif()

# The usual form also names the header by its full path, which would keep clones from sharing the cache.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/tools/cached-compile)

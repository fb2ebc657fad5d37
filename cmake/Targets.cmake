set(VAULT_PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <span> <stdexcept> <string> <string_view> <unordered_map> <variant> <vector> <fmt/core.h> <tsl/ordered_map.h>)

# A precompiled header only fits files built with the same options, so each profile compiles its own copy.
function(vault_profile profile optimisation)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Empty.cpp CONTENT "")
    add_library(${profile}_profile OBJECT ${CMAKE_BINARY_DIR}/Empty.cpp)
    target_compile_options(${profile}_profile PRIVATE ${optimisation})
    target_precompile_headers(${profile}_profile PRIVATE ${VAULT_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

vault_profile(hot ${VAULT_HOT_OPTIMISATION})
vault_profile(cold ${VAULT_COLD_OPTIMISATION})
vault_profile(test -O0 <gtest/gtest.h>)

function(vault_use_profile target profile)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${profile}_profile,COMPILE_OPTIONS>)
    target_precompile_headers(${target} REUSE_FROM ${profile}_profile)
endfunction()

# Every source below a folder, as objects: components register themselves, so no linker may drop a file.
function(vault_folder target folder profile)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${target} OBJECT ${sources} ${CMAKE_BINARY_DIR}/Empty.cpp)
    vault_use_profile(${target} ${profile})
endfunction()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/LinksAlone.cpp CONTENT "int main() { return 0; }\n")

# A folder of the game as a static library, `lib<folder>.a`, on the folders below it that it calls. Components,
# replies, refusals, routes, bake steps and hooks register themselves at file scope, where nothing refers to their
# objects, so a linker would drop them from an archive: the folder's own name stands for its whole archive.
function(vault_library folder profile)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${folder}_archive STATIC ${sources} ${CMAKE_BINARY_DIR}/Empty.cpp)
    set_target_properties(${folder}_archive PROPERTIES OUTPUT_NAME ${folder})
    vault_use_profile(${folder}_archive ${profile})
    target_link_libraries(${folder}_archive PUBLIC ${ARGN})
    add_library(${folder} INTERFACE)
    target_link_libraries(${folder} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${folder}_archive>")
endfunction()

# The program `<name>-links` links the named folders on the folders below them and nothing else, so that a call to a
# folder above fails to link there, which the programs, holding every folder, would let pass.
function(vault_links_alone name)
    add_executable(${name}-links ${CMAKE_BINARY_DIR}/LinksAlone.cpp)
    target_link_libraries(${name}-links PRIVATE ${ARGN})
    target_link_options(${name}-links PRIVATE -s)
endfunction()

# A program from one source file and the named folders.
function(vault_program target source profile)
    add_executable(${target} ${source})
    vault_use_profile(${target} ${profile})
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# One set of include paths and definitions for every file keeps the precompiled header valid everywhere.
pkg_check_modules(Packages REQUIRED IMPORTED_TARGET
    sdl2 egl glesv2 openal freetype2 harfbuzz icu-uc icu-i18n glu libcurl cpp-httplib sqlite3
    yaml-cpp libzip zlib stb libjpeg fmt libcrypto libssl)
link_libraries(PkgConfig::Packages Threads::Threads)
add_compile_definitions(ASIO_STANDALONE)

find_package(GTest REQUIRED)

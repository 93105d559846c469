# g++ 12 destroys a temporary lambda or aggregate in a co_await expression twice.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Kivo Catalog needs clang 19 or later: configure with `cmake --preset release`.")
endif()

set(KIVO_SANITIZERS "" CACHE STRING "The value of -fsanitize, or empty for none")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# The flags that the precompiled header and its users must have in common.
set(KIVO_CODE_FLAGS -pthread -fPIC -ffile-compilation-dir=. -DGLM_FORCE_CTOR_INIT)
if(KIVO_SANITIZERS)
    list(APPEND KIVO_CODE_FLAGS -O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=${KIVO_SANITIZERS}
         -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${KIVO_SANITIZERS})
else()
    list(APPEND KIVO_CODE_FLAGS -O2 -DNDEBUG)
endif()
add_compile_options(${KIVO_CODE_FLAGS} -Wall -Wextra -Werror -Wnon-virtual-dtor -Wno-missing-field-initializers
                    -Wno-missing-designated-field-initializers)
# The standard library of Debian 12 warns about its own std::stable_sort under clang 19.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-pthread -fuse-ld=mold LINKER:--as-needed)

# Paths are hashed relative to the checkout, so that every clone shares one compiler cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The precompiled header is made from the command line and not from a file of ours. It then names no path of the
# checkout and has the same bytes in every clone, which target_precompile_headers cannot offer.
set(KIVO_PCH "${PROJECT_BINARY_DIR}/common.pch")
set(precompiled algorithm array atomic chrono cmath coroutine deque filesystem functional map memory mutex optional
    set span string string_view thread unordered_map unordered_set variant vector fmt/format.h glm/glm.hpp
    glm/gtc/quaternion.hpp)
list(TRANSFORM precompiled PREPEND "--include=")
add_custom_command(
    OUTPUT "${KIVO_PCH}"
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${KIVO_CODE_FLAGS} ${precompiled} -fpch-instantiate-templates
            -Xclang -fno-pch-timestamp -MD -MF common.pch.d -x c++-header /dev/null -o common.pch
    DEPFILE "${KIVO_PCH}.d"
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
    COMMENT "Precompiling the common headers")
add_custom_target(kivo_pch DEPENDS "${KIVO_PCH}")

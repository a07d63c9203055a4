# WebAssembly for the web page's module: Debian's clang for wasm32-wasi,
# with the C library of wasi-libc and the C++ library of
# libc++-14-dev-wasm32 (their headers and libraries under /usr, by target).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(LICH_WEB ON CACHE BOOL "Build the web page: the module for WebAssembly and the page around it" FORCE)

# The mingw-w64 tool chain with the posix thread model, whose C++ library has std::mutex and
# std::thread (GoogleTest needs them). Linked statically, the program needs no runtime DLLs.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
set(CMAKE_C_COMPILER ${KESTALON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTALON_MINGW_TRIPLE}-g++-posix)

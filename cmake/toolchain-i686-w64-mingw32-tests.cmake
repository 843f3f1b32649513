# 32-bit Windows for the test programs, on machines whose kernel runs 32-bit
# Wine: the posix thread model, since the test programs and GoogleTest use
# std::thread and std::mutex. The shipped product is built with the win32
# model (toolchain-i686-w64-mingw32.cmake), which the import check holds.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-i686-w64-mingw32.cmake)
set(CMAKE_C_COMPILER   i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)

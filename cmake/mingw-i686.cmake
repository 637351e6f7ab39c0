set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

# The posix flavour is the one that has std::thread.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine")

# Windows callers align the stack to 4 bytes, where GCC would assume 16. SSE2 makes float
# arithmetic single precision, whatever the host has done to the x87 control word.
set(CMAKE_CXX_FLAGS_INIT "-mpreferred-stack-boundary=2 -msse2 -mfpmath=sse")

# The C++ runtime is linked in, so that a binary needs nothing but Windows.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
endforeach()

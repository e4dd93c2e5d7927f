# A Linux machine of another architecture, with Debian's cross compiler
# (g++-TRIPLE) and its libraries in /usr/TRIPLE; programs built for it run
# under qemu-user, given that folder as their root for libraries. Included by
# the file of each architecture, which sets MAA_CROSS_TRIPLE, MAA_CROSS_QEMU
# and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MAA_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MAA_CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${MAA_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GoogleTest is built for the machine into a folder of the build (GTest_DIR).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Test programs, their discovery and the programs the tests start all run
# under the emulator. The machine's libraries are named first for its
# loader: on x86-64 the host's own 32-bit libc (/lib32, libc6-i386) would be
# found before the cross one, and a libc that is not the loader's own hangs
# the first thread a program starts.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/${MAA_CROSS_QEMU} -L /usr/${MAA_CROSS_TRIPLE}
    -E LD_LIBRARY_PATH=/usr/${MAA_CROSS_TRIPLE}/lib)

# i686: 32-bit x86: long and pointers of 32 bits.
set(MAA_CROSS_TRIPLE i686-linux-gnu)
set(MAA_CROSS_QEMU qemu-i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux_gnu.cmake)

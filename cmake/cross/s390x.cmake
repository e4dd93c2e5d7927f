# s390x: big-endian, 64-bit.
set(MAA_CROSS_TRIPLE s390x-linux-gnu)
set(MAA_CROSS_QEMU qemu-s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_gnu.cmake)

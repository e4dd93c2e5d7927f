# arm64: 64-bit Arm, char unsigned.
set(MAA_CROSS_TRIPLE aarch64-linux-gnu)
set(MAA_CROSS_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_gnu.cmake)

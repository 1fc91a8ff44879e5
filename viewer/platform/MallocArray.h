#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace q8 {

// Gives back what AllocateUninitialised handed out: malloc'd memory, or a
// mapping of its own (`mappedBytes` long) for a large array.
struct FreeDeleter {
    std::size_t mappedBytes = 0;
    void operator()(void* p) const;
};

// Large arrays of plain records. Uninitialised arrays skip the zero fill for
// data that is written whole anyway; zeroed arrays come from calloc, whose
// fresh pages cost nothing until touched. Null when the memory is not there.
template <class T>
using MallocArray = std::unique_ptr<T[], FreeDeleter>;

// `bytes` of memory that is written whole soon after. Arrays of some
// megabytes get a mapping that the kernel may back with huge pages: filling
// them then costs one page fault where small pages cost five hundred.
void* AllocateLargeOrSmall(std::size_t bytes, FreeDeleter& deleter);

template <class T>
MallocArray<T> AllocateUninitialised(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count == 0) count = 1;
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) return nullptr;
    FreeDeleter deleter;
    void* p = AllocateLargeOrSmall(count * sizeof(T), deleter);
    return MallocArray<T>(static_cast<T*>(p), deleter);
}

template <class T>
MallocArray<T> AllocateZeroed(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (count == 0) count = 1;
    return MallocArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

}  // namespace q8

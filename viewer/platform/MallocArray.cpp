#include "platform/MallocArray.h"

#include <sys/mman.h>

#include <cstdint>

namespace q8 {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A mapping of whole huge pages, aligned to one, so that the kernel can back
// all of it with huge pages; null when there is no room.
void* MapAligned(std::size_t bytes) {
    const std::size_t span = bytes + kHugePage;
    if (span < bytes) return nullptr;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + bytes;
    if (end < start + span) ::munmap(reinterpret_cast<void*>(end), start + span - end);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // a hint: failure is harmless
#endif
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void FreeDeleter::operator()(void* p) const {
    if (mappedBytes != 0)
        ::munmap(p, mappedBytes);
    else
        std::free(p);
}

void* AllocateLargeOrSmall(std::size_t bytes, FreeDeleter& deleter) {
    deleter.mappedBytes = 0;
    const std::size_t whole = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    if (bytes >= kHugePage && whole >= bytes) {
        if (void* p = MapAligned(whole)) {
            deleter.mappedBytes = whole;
            return p;
        }
    }
    return std::malloc(bytes);
}

}  // namespace q8

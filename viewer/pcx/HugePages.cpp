/*
 * Rounds a buffer inward to 2 MiB boundaries and gives that range to madvise, whose result is
 * ignored.
 */
#include "viewer/pcx/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = std::uintptr_t(1) << 21;
    // From 4 MiB up, one whole aligned page is sure to fit.
    if (size < 2 * HugePage)
        return;
    // Only whole huge pages inside the buffer.
    std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t start = (first + HugePage - 1) & ~(HugePage - 1);
    std::uintptr_t end = (first + size) & ~(HugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

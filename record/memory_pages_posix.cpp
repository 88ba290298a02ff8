/*
 * Hands the whole pages inside a block back to the system with madvise and MADV_DONTNEED.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "record/memory_pages.h"

namespace qta {

void ReturnPages(char* begin, char* end) {
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounds begin up and end down to pages: with 4096-byte pages, 0x1001 to 0x3FFF gives 0x2000 to
  // 0x3000, one page.
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace qta

#include <malloc.h>

#include "app/cli/batch_process.h"

namespace qta::cli {

void KeepFreedPicturesInTheHeap() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

}  // namespace qta::cli

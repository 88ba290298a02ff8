#include <malloc.h>

#include "app/cli/batch_process.h"

namespace qta::cli {

void KeepFreedPicturesInTheHeap() {
  // Blocks of a few megabytes (a report's pictures) stay in the heap; larger ones (a record's text,
  // a long curve) are mapped apart and go back to the system when freed, so that the heaps of two
  // workers, which take the records in turn, do not each keep the memory of a large record.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
}

}  // namespace qta::cli

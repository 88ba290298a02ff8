#include "app/cli/batch_process.h"

namespace qta::cli {

void KeepFreedPicturesInTheHeap() {}  // the Windows heap keeps freed blocks of its own accord

}  // namespace qta::cli

#include "record/memory_pages.h"

namespace qta {

// The heap's blocks cannot be handed back in part on Windows; the pages stay until the block is
// freed.
void ReturnPages(char*, char*) {}

}  // namespace qta

#pragma once

namespace qta::cli {

// What a batch asks of its process, where the systems differ.

// Keeps the memory of freed pictures (several hundred kilobytes each) in the heap for the next
// record, where the allocator can be told to, instead of handing it back to the system.
void KeepFreedPicturesInTheHeap();

}  // namespace qta::cli

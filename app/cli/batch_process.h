#pragma once

namespace qta::cli {

// What a batch asks of its process, where the systems differ.

// Keeps the memory of freed pictures (up to a few megabytes each) in the heap for the next
// record, where the allocator can be told to, instead of handing it back to the system; larger
// blocks still go back when freed.
void KeepFreedPicturesInTheHeap();

}  // namespace qta::cli

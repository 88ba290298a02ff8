#pragma once

namespace qta::cli {

// What a batch asks of its process, where the systems differ.

// Ctrl-C (and a request to terminate, where the system has one) runs `handler` once; a second
// Ctrl-C ends the process at once.
void CatchInterrupts(void (*handler)(int));

// Keeps the memory of freed pictures (several hundred kilobytes each) in the heap for the next
// record, where the allocator can be told to, instead of handing it back to the system.
void KeepFreedPicturesInTheHeap();

}  // namespace qta::cli

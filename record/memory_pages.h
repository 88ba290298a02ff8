#pragma once

namespace qta {

// Gives the whole pages of memory between `begin` and `end` (a part of a block the program holds)
// back to the system: they no longer count as the program's memory, and their bytes are gone.
// Where the system cannot be told so, nothing happens.
void ReturnPages(char* begin, char* end);

}  // namespace qta

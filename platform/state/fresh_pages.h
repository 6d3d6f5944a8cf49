#pragma once

#include <cstddef>

// Large answers make large blocks of fresh memory (the body, the records),
// and in a virtual machine the first touch of each page of it costs many
// times the page's copy: 12 MB written a page at a time took 40 ms.

// Makes the pages of a large block just allocated present in one call (in
// large pages where the system has them), before it is written. Pages
// already present cost next to nothing; where the system cannot do it,
// nothing happens and the pages come as they are written.
void makePagesPresent(void* data, std::size_t bytes);

// Asks for large pages (where the system has them) for a large block that will be written only
// in part, so that each first touch brings a large page rather than a small one; nothing is
// made present.
void preferLargePages(void* data, std::size_t bytes);

// Lets the heap keep, for the next use, memory freed by the blocks of a long
// answer instead of giving it back at once: the next long answer reuses
// pages already present. Once, at start.
void keepFreedMemoryForReuse();

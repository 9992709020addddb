// Large buffers filled at once (a whole data file read in one transfer)
// fault in a page at a time as the kernel fills them: 6,000 faults for 25 MB.
// Backed by 2 MB pages where the system offers them on request, it is a
// dozen.
#pragma once

#include <cstddef>

namespace host {

// Asks for huge pages behind the whole pages of [p, p + n), before the
// memory is first touched; a system without them leaves it as it is.
void PreferHugePages(void* p, std::size_t n);

}  // namespace host

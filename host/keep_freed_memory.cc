#include "host/keep_freed_memory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB (glibc's largest threshold) come from the heap, and
  // the heap's top is never trimmed.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, -1);
#endif
}

}  // namespace host

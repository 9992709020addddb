// Memory the program frees stays with the process instead of going back to
// the system at once. Giving back a large block unmaps it, and on a machine
// with more than one processor every unmapping stops the others to flush
// their address caches: freeing the ZIP table or an export's read-ahead
// buffer cost milliseconds each. The program runs briefly and its peak is
// bounded, so holding on costs nothing that matters.
#pragma once

namespace host {

void KeepFreedMemory();

}  // namespace host

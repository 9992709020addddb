// cairo and fontconfig keep font caches for the whole run. velm gives them
// back at its end, so that a leak checker sees only what velm itself forgot.
#pragma once

namespace velm {

// Frees cairo's and fontconfig's caches. Only when no cairo object is alive
// any more: after it, neither library may be used again in this process.
void ReleaseRenderingCaches();

}  // namespace velm

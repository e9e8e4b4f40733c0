#pragma once
#include <functional>

// Named points of the long runs where a test can hold a run while another
// program acts, so that the two meet at exactly that moment:
//   "batch"    an import committed its first batch of rows;
//   "stored"   an import stored every row and has not finished yet;
//   "finished" an import finished (a conversion has not exported yet);
//   "sweep"    a clean-up listed the unused store files and has not removed
//              them yet.
// A run reaching a point named in the environment variable FERROWIND_HOLD
// (names separated by commas) writes "ferrowind-hold: NAME" on stderr and
// waits for a line (or the end) on stdin. Without the variable nothing
// happens.
void HoldPoint(const char *name);

// For tests inside one process: `handler` is called at every point instead
// (an empty one turns this off again).
void SetHoldHandler(std::function<void(const char *name)> handler);

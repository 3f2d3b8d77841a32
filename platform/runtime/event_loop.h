#pragma once

#include <functional>

namespace rt {

// Runs the main loop until `done` answers true or `timeoutSeconds` of real time pass; answers
// whether `done` came true. Network answers arrive through this loop, so tests wait with it.
bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0);

// Runs the main loop until no work is queued on the main or global queue and no timer of a
// manual clock is due now (at most `timeoutSeconds` of real time).
void runUntilIdle(double timeoutSeconds = 5.0);

}  // namespace rt

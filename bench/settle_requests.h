#pragma once

// Waiting for a screen's data in a benchmark that loads it from a local broker.

#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"

// Runs the main loop until no request is in flight (thirty seconds at most), then until nothing
// is left to do, so the answers are applied before the next step.
inline void settleRequests() {
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 30);
  rt::runUntilIdle();
}

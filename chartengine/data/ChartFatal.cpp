/*
 * Writes the message and flushes it before abort(), which need not flush streams.
 */
#include "chartengine/data/ChartFatal.h"

#include <cstdio>
#include <cstdlib>

namespace chartengine {

void chartFatalError(const char* message) {
  std::fprintf(stderr, "Fatal error: %s\n", message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace chartengine

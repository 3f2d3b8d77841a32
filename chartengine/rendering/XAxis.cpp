/*
 * Gives a new x axis its default y offset, 4.
 */
#include "chartengine/rendering/XAxis.h"

namespace chartengine {

XAxis::XAxis() {
  setYOffset(4.0);
}

}  // namespace chartengine

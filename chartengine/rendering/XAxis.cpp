#include "chartengine/rendering/XAxis.h"

XAxis::XAxis() {
  setYOffset(4.0);
}

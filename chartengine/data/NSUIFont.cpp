/*
 * Fetches the system font from the platform layer as a QFont.
 */
#include "chartengine/data/NSUIFont.h"

#include "platform/graphics/font.h"

namespace chartengine {

NSUIFont chartSystemFont(double pointSize) {
  return gfx::Font::system(pointSize).qfont();
}

}  // namespace chartengine

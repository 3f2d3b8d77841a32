#include "chartengine/data/NSUIFont.h"

#include "platform/graphics/font.h"

NSUIFont chartSystemFont(double pointSize) {
  return gfx::Font::system(pointSize).qfont();
}

#pragma once

#include "platform/graphics/attributed_string.h"

namespace ui {

// Horizontal positions within one line of attributed text, for carets, selections and taps.

// The width of the characters of `range` set on one line, measured from the range's start.
// A range outside the text measures what lies inside it.
double textAdvance(const gfx::AttributedString& text, gfx::Range range);

// The character boundary within `range` nearest to `offset` points from the range's start.
int nearestCharacterBoundary(const gfx::AttributedString& text, gfx::Range range, double offset);

}  // namespace ui

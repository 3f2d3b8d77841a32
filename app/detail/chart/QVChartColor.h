#pragma once

#include "chartengine/data/NSUIColor.h"

// The chart engine's colour of an app colour written "#rrggbb" (as QVTool reads it).
namespace QVChartColor {

chartengine::NSUIColor hex(const char* text);

}  // namespace QVChartColor

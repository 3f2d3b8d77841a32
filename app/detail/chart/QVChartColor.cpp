/*
 * Parses the text through QVTool and converts the result to the engine's colour type.
 */
#include "app/detail/chart/QVChartColor.h"

#include <QString>

#include "app/core/QVTool.h"

namespace QVChartColor {

chartengine::NSUIColor hex(const char* text) {
  return chartengine::makeNSUIColor(QVTool::colorWithHexString(QString::fromLatin1(text)));
}

}  // namespace QVChartColor

/*
 * Defines the constructor that fills every field of a legend entry in one go, moving the by-value
 * label, dash lengths and colour into place rather than copying them a second time.
 */
#include "chartengine/rendering/LegendEntry.h"

namespace chartengine {

LegendEntry::LegendEntry(std::optional<QString> label, LegendForm form, double formSize,
                         double formLineWidth, double formLineDashPhase,
                         std::optional<std::vector<double>> formLineDashLengths,
                         NSUIColor formColor)
    : label_(std::move(label)),
      form_(form),
      formSize_(formSize),
      formLineWidth_(formLineWidth),
      formLineDashPhase_(formLineDashPhase),
      formLineDashLengths_(std::move(formLineDashLengths)),
      formColor_(std::move(formColor)) {}

}  // namespace chartengine

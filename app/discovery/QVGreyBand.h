#pragma once

#include <memory>

namespace ui {
class View;
}

// The grey band that separates the discovery page's pieces: "#f5f5f5", 10 points high, across
// the full width of `parent` along its top or bottom edge, with a "#cccccc" hairline of the
// given thickness along each of its two edges. Held there by constraints.
namespace QVGreyBand {

inline constexpr double kHeight = 10;

enum class Edge { Top, Bottom };

std::shared_ptr<ui::View> add(ui::View& parent, Edge edge, double topLine, double bottomLine);

}  // namespace QVGreyBand

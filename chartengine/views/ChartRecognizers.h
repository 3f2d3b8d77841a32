#pragma once

#include <memory>

#include "platform/ui/views/gesture_recognizer.h"

namespace chartengine {

// A new recogniser whose action calls `handler` on the chart view while the view exists: the
// recogniser holds the view weakly, so a view never keeps itself alive through its gestures.
template <class Recognizer, class Chart>
std::shared_ptr<Recognizer> makeChartRecognizer(const std::shared_ptr<Chart>& view,
                                                void (Chart::*handler)(Recognizer&)) {
  const std::weak_ptr<Chart> weakView = view;
  return std::make_shared<Recognizer>([weakView, handler](ui::GestureRecognizer& recognizer) {
    if (const auto target = weakView.lock())
      ((*target).*handler)(static_cast<Recognizer&>(recognizer));
  });
}

}  // namespace chartengine

#pragma once

// Told by the side menu how opaque the head button of the page on top should be while the
// menu moves: 1 closed, 0 open.
class HeadViewAlphaDelegate {
 public:
  virtual ~HeadViewAlphaDelegate() = default;
  virtual void headViewAlpha(double alpha) = 0;
};

/*
 * Holds the viewport that renderers share, and lets it be read or replaced through virtual
 * accessors. It may be null, since the default constructor leaves it unset, so callers check the
 * result before they use it.
 */
#pragma once

#include <memory>

namespace chartengine {

class ViewPortHandler;

// The base of every renderer: the viewport it draws into.
class Renderer {
 public:
  Renderer() = default;
  explicit Renderer(std::shared_ptr<ViewPortHandler> viewPortHandler);
  virtual ~Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  virtual std::shared_ptr<ViewPortHandler> viewPortHandler() const { return viewPortHandler_; }
  virtual void setViewPortHandler(std::shared_ptr<ViewPortHandler> viewPortHandler) {
    viewPortHandler_ = std::move(viewPortHandler);
  }

 private:
  std::shared_ptr<ViewPortHandler> viewPortHandler_;
};

using ChartRenderer = Renderer;

}  // namespace chartengine

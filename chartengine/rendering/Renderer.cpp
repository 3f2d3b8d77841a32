/*
 * Stores the viewport handed to a renderer; the shared pointer is moved in.
 */
#include "chartengine/rendering/Renderer.h"

#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

Renderer::Renderer(std::shared_ptr<ViewPortHandler> viewPortHandler)
    : viewPortHandler_(std::move(viewPortHandler)) {}

}  // namespace chartengine

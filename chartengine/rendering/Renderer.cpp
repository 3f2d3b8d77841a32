#include "chartengine/rendering/Renderer.h"

#include "chartengine/viewport/ViewPortHandler.h"

Renderer::Renderer(std::shared_ptr<ViewPortHandler> viewPortHandler)
    : viewPortHandler_(std::move(viewPortHandler)) {}

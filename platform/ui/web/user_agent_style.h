#pragma once

namespace ui::web {

// The style sheet every page starts from (the defaults of HTML's elements); the page's own
// sheets come after it.
const char* userAgentStyleSheet();

}  // namespace ui::web

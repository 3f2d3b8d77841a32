#pragma once

namespace ui {

// How many views have laid out their subviews since the program started (each layoutSubviews
// of a view that needed layout). A screen whose content does not change lays out nothing.
long long layoutPassCount();

}  // namespace ui

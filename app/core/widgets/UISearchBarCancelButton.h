#pragma once

#include <memory>

namespace ui {
class Button;
class SearchBar;
}  // namespace ui

// A cancel button of the screen's own kept with a search bar. Each bar keeps at most one, as
// long as the bar lives; the bar must be held by a std::shared_ptr.
namespace UISearchBarCancelButton {

std::shared_ptr<ui::Button> customCancelBotton(const ui::SearchBar& searchBar);
// Null removes it.
void setCustomCancelBotton(const ui::SearchBar& searchBar, std::shared_ptr<ui::Button> button);

}  // namespace UISearchBarCancelButton

/*
 * Attaches a button to a search bar from outside, in a process-wide table keyed by the bar's weak
 * pointer, so the key does not keep the bar alive. A bar without an entry reads as null.
 */
#include "app/core/widgets/UISearchBarCancelButton.h"

#include "app/core/widgets/ObjectAssociations.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/search_bar.h"

namespace UISearchBarCancelButton {

namespace {

ObjectAssociations<std::shared_ptr<ui::Button>>& buttons() {
  static ObjectAssociations<std::shared_ptr<ui::Button>> table;
  return table;
}

}  // namespace

std::shared_ptr<ui::Button> customCancelBotton(const ui::SearchBar& searchBar) {
  return buttons().get(searchBar.weak_from_this()).value_or(nullptr);
}

void setCustomCancelBotton(const ui::SearchBar& searchBar, std::shared_ptr<ui::Button> button) {
  // A null button leaves the optional empty, which removes the entry instead of storing a null
  // pointer as its value.
  std::optional<std::shared_ptr<ui::Button>> value;
  if (button) value = std::move(button);
  buttons().set(searchBar.weak_from_this(), std::move(value));
}

}  // namespace UISearchBarCancelButton

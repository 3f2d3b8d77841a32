/*
 * Attaches optional text tags to views and gesture recognisers from outside, in one table shared
 * by both kinds.
 */
#include "app/core/widgets/NSObjectNametags.h"

#include "app/core/widgets/ObjectAssociations.h"
#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/view.h"

namespace NSObjectNametags {

namespace {

ObjectAssociations<QString>& tags() {
  static ObjectAssociations<QString> table;
  return table;
}

}  // namespace

std::optional<QString> nametag(const ui::View& object) {
  // Objects are looked up by weak reference, so they must be owned by a shared_ptr; otherwise
  // weak_from_this() is empty and identifies no object.
  return tags().get(object.weak_from_this());
}

void setNametag(const ui::View& object, std::optional<QString> tag) {
  tags().set(object.weak_from_this(), std::move(tag));
}

std::optional<QString> nametag(const ui::GestureRecognizer& object) {
  return tags().get(object.weak_from_this());
}

void setNametag(const ui::GestureRecognizer& object, std::optional<QString> tag) {
  tags().set(object.weak_from_this(), std::move(tag));
}

}  // namespace NSObjectNametags

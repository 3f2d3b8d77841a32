#pragma once

#include <QString>
#include <optional>

namespace ui {
class GestureRecognizer;
class View;
}  // namespace ui

// A text tag attached to a view or a gesture recogniser (the guided tour remembers which key a
// tap belongs to). Each object has at most one; it lives as long as the object. The object
// must be held by a std::shared_ptr.
namespace NSObjectNametags {

std::optional<QString> nametag(const ui::View& object);
// No tag removes it; a new one replaces the old.
void setNametag(const ui::View& object, std::optional<QString> tag);
std::optional<QString> nametag(const ui::GestureRecognizer& object);
void setNametag(const ui::GestureRecognizer& object, std::optional<QString> tag);

}  // namespace NSObjectNametags

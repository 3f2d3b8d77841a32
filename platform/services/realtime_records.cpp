/*
 * Assembles small JSON texts from pieces of a node's text, so that mapChildren and mapSnapshot can
 * map records without building the node's document.
 */
#include "platform/services/realtime_records.h"

#include "platform/json/parse.h"

namespace svc::realtime::detail {
// Looks at the first byte only, so the text must start at the value, with no space before it.
bool isObjectText(const NodeText& text) {
  const QByteArrayView value = text.text();
  return !value.isEmpty() && value.front() == '{';
}

QByteArray recordListText(const std::vector<NodeText::Child>& children) {
  // 16 covers the 14 bytes of the wrapper; each child adds one for its comma.
  qsizetype size = 16;
  for (const auto& child : children)
    size += child.value->text().size() + 1;
  QByteArray text = jsonmap::paddedBody({}, size);
  text.append(R"({"records":[)");
  bool first = true;
  for (const auto& child : children) {
    // Children {"a":1}, 5, {"b":2} give two records; mapChildren puts a null back in the 5's
    // place.
    if (!isObjectText(*child.value)) continue;
    if (!first) text.append(',');
    text.append(child.value->text());
    first = false;
  }
  text.append("]}");
  return text;
}

QByteArray membersText(const std::vector<NodeText::Child>& children,
                       bool (*takes)(std::string_view key)) {
  std::vector<const NodeText::Child*> taken;
  qsizetype size = 2;
  for (const auto& child : children) {
    if (!takes(std::string_view(child.keyText.data(), std::size_t(child.keyText.size())))) continue;
    taken.push_back(&child);
    // Two quotes, a colon and a comma.
    size += child.keyText.size() + child.value->text().size() + 4;
  }
  QByteArray text = jsonmap::paddedBody({}, size);
  text.append('{');
  for (const NodeText::Child* child : taken) {
    if (child != taken.front()) text.append(',');
    text.append('"').append(child->keyText).append("\":").append(child->value->text());
  }
  text.append('}');
  return text;
}

}  // namespace svc::realtime::detail

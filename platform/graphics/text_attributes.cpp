/*
 * Combines, clears and tests sets of optional text attributes, where having no value differs from
 * holding a default one. An UnderlineStyle of None, for example, counts as a value: it overrides
 * an underline in a merge and makes isEmpty() false.
 */
#include "platform/graphics/text_attributes.h"

namespace gfx {
namespace {

template <class T>
void take(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (theirs) mine = theirs;
}

}  // namespace

void TextAttributes::merge(const TextAttributes& other) {
  take(font, other.font);
  take(foregroundColor, other.foregroundColor);
  take(backgroundColor, other.backgroundColor);
  take(kern, other.kern);
  take(underlineStyle, other.underlineStyle);
  take(underlineColor, other.underlineColor);
  take(strikethroughStyle, other.strikethroughStyle);
  // The style is replaced as a whole, not field by field: merging a style that just sets centring
  // over one with line spacing 4 leaves a spacing of 0.
  take(paragraphStyle, other.paragraphStyle);
}

void TextAttributes::remove(AttributeKey key) {
  switch (key) {
    case AttributeKey::Font:
      font.reset();
      break;
    case AttributeKey::ForegroundColor:
      foregroundColor.reset();
      break;
    case AttributeKey::BackgroundColor:
      backgroundColor.reset();
      break;
    case AttributeKey::Kern:
      kern.reset();
      break;
    case AttributeKey::UnderlineStyle:
      underlineStyle.reset();
      break;
    case AttributeKey::UnderlineColor:
      underlineColor.reset();
      break;
    case AttributeKey::StrikethroughStyle:
      strikethroughStyle.reset();
      break;
    case AttributeKey::ParagraphStyle:
      paragraphStyle.reset();
      break;
  }
}

bool TextAttributes::isEmpty() const {
  return *this == TextAttributes{};
}

}  // namespace gfx

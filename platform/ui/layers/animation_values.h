#pragma once

#include <QString>
#include <optional>

#include "platform/ui/layers/layer.h"

namespace ui {

// The value at fraction `t` between two values of the same kind (t may leave 0...1, as springs
// and overshooting curves do). Colours mix in RGBA; an invalid colour counts as the other
// colour made fully transparent. 2D transforms are split into translation, rotation, scale and
// shear, so that rotations turn instead of shrinking; other 3D transforms mix element by
// element. Values of different kinds answer `to` from the half-way point on.
LayerValue interpolate(const LayerValue& from, const LayerValue& to, double t);

// The sum and difference used by animations' by-values (transforms concatenate). A value of
// another kind leaves `a` as it is.
LayerValue addValues(const LayerValue& a, const LayerValue& b);
LayerValue subtractValues(const LayerValue& a, const LayerValue& b);

// The key path that names a whole property ("position", "opacity", "strokeEnd", ...).
QString keyPathName(LayerProperty property);

// A key path of a layer's animatable state: a property ("opacity", "position", "bounds",
// "transform", "strokeEnd", ...) or a part of one ("position.y", "bounds.size",
// "transform.translation.y", "transform.scale", "transform.rotation.z", ...). Parts of the
// transform are read and written as its translation, scale and rotation about z; writing a
// scale or a rotation rebuilds those three and keeps any perspective.
class KeyPath {
 public:
  static std::optional<KeyPath> parse(const QString& path);

  LayerProperty property() const { return property_; }
  LayerValue read(const LayerState& state) const;
  // A value of the wrong kind is ignored.
  void write(LayerState& state, const LayerValue& value) const;

  friend bool operator==(const KeyPath&, const KeyPath&) = default;

 private:
  enum class Part {
    Whole,
    X,
    Y,
    Width,
    Height,
    Origin,
    Size,
    OriginX,
    OriginY,
    SizeWidth,
    SizeHeight,
    Translation,
    TranslationX,
    TranslationY,
    TranslationZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,
  };
  KeyPath(LayerProperty property, Part part) : property_(property), part_(part) {}

  LayerProperty property_;
  Part part_;
};

}  // namespace ui

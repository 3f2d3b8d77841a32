#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "platform/ui/layers/animation.h"
#include "platform/ui/layers/animation_values.h"

namespace ui {

// An animation of one key path of a layer ("opacity", "position", "strokeEnd",
// "transform.translation.y", "transform.scale", "transform.rotation.z", ...) between two
// values. Which values it runs between:
//   from and to: from → to;  from and by: from → from + by;  by and to: to − by → to;
//   from only: from → the layer's value;  to only: the layer's value → to;
//   by only: the layer's value → that + by.
// "The layer's value" is what the layer shows underneath, read every frame. An unknown key path
// or a value of the wrong kind animates nothing.
class BasicAnimation : public TimedAnimation {
 public:
  static std::shared_ptr<BasicAnimation> create(const QString& keyPath);
  explicit BasicAnimation(const QString& keyPath);

  const QString& keyPath() const { return keyPathText_; }
  const std::optional<LayerValue>& fromValue() const { return from_; }
  void setFromValue(std::optional<LayerValue> value) { from_ = std::move(value); }
  const std::optional<LayerValue>& toValue() const { return to_; }
  void setToValue(std::optional<LayerValue> value) { to_ = std::move(value); }
  const std::optional<LayerValue>& byValue() const { return by_; }
  void setByValue(std::optional<LayerValue> value) { by_ = std::move(value); }

  void apply(LayerState& state, double fraction) const override;

 private:
  QString keyPathText_;
  std::optional<KeyPath> keyPath_;
  std::optional<LayerValue> from_;
  std::optional<LayerValue> to_;
  std::optional<LayerValue> by_;
};

}  // namespace ui

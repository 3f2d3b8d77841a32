#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/graphics/image.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/controllers/change_observers.h"
#include "platform/ui/controls/control.h"

namespace ui {

class View;

// What the items of navigation bars and tab bars share: a title, an image, a tag, enabling and
// title text attributes per control state (a state without its own attributes takes the
// normal state's). The bar showing an item follows its changes.
class BarItem {
 public:
  virtual ~BarItem() = default;

  QString title() const { return title_; }
  void setTitle(const QString& title);
  gfx::Image image() const { return image_; }
  void setImage(const gfx::Image& image);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  void setTitleTextAttributes(const gfx::TextAttributes& attributes, ControlState state);
  // The state's own attributes merged over the normal state's.
  gfx::TextAttributes titleTextAttributesForState(ControlState state) const;

  // For the bars that show the item.
  ChangeObservers& changeObservers() { return observers_; }

 protected:
  void changed() { observers_.notify(); }

 private:
  QString title_;
  gfx::Image image_;
  bool enabled_ = true;
  int tag_ = 0;
  std::map<unsigned, gfx::TextAttributes> titleAttributes_;
  ChangeObservers observers_;
};

// An item of a navigation bar: a title or an image drawn as a button in the bar's tint (Done
// titles bold), a view of the caller's own, or a space. A fixed space moves the items after it
// by its width (a negative width moves them towards the bar's edge); a flexible space is
// treated as a fixed space of width 0.
class BarButtonItem : public BarItem {
 public:
  enum class Style { Plain, Done };
  enum class Kind { Button, CustomView, FixedSpace, FlexibleSpace };
  // Runs when the item's button is pressed; never for custom views, which handle their own
  // touches, or for spaces.
  using Action = std::function<void(BarButtonItem& item)>;

  // An action with an owner is dropped (never runs) once the owner is gone.
  static std::shared_ptr<BarButtonItem> withTitle(const QString& title, Style style,
                                                  Action action = {},
                                                  std::weak_ptr<const void> owner = {});
  static std::shared_ptr<BarButtonItem> withImage(const gfx::Image& image, Style style,
                                                  Action action = {},
                                                  std::weak_ptr<const void> owner = {});
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
  static std::shared_ptr<BarButtonItem> fixedSpace(double width);
  static std::shared_ptr<BarButtonItem> flexibleSpace();

  explicit BarButtonItem(Kind kind = Kind::Button);

  Kind kind() const { return kind_; }
  bool isSpace() const { return kind_ == Kind::FixedSpace || kind_ == Kind::FlexibleSpace; }
  Style style() const { return style_; }
  void setStyle(Style style);
  // The width of a fixed space; for a button, a width it is at least as wide as (0: its
  // content's width).
  double width() const { return width_; }
  void setWidth(double width);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  // Invalid: the bar's tint.
  QColor tintColor() const { return tintColor_; }
  void setTintColor(const QColor& color);

  void setAction(Action action, std::weak_ptr<const void> owner = {});
  bool hasAction() const;
  // Runs the action as a press of the item would (nothing for an item without a live one).
  void press();

 private:
  Kind kind_;
  Style style_ = Style::Plain;
  double width_ = 0;
  std::shared_ptr<View> customView_;
  QColor tintColor_;
  Action action_;
  std::weak_ptr<const void> owner_;
  bool hasOwner_ = false;
};

}  // namespace ui

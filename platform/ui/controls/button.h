#pragma once

#include <QColor>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/layers/geometry.h"

namespace ui {

class ImageView;
class Label;

enum class ButtonType {
  // Titles white by default; images drawn as they are, darkened while highlighted.
  Custom,
  // Titles and template images in the tint colour; the content fades while highlighted.
  System,
};

// A control showing a title and an image (left of the title) over a background image, each
// chosen per state. A state without a value of its own shows the normal state's. The content
// rectangle is the bounds inset by contentEdgeInsets; the image and the title are placed in it
// side by side by the content alignment, each then moved by its own insets (for centred
// content, an inset on one side moves the part by half the inset).
class Button : public Control {
 public:
  static constexpr double kDefaultFontSize = 15;

  explicit Button(ButtonType type = ButtonType::Custom, const QRectF& frame = {});
  ~Button() override;

  ButtonType buttonType() const { return type_; }

  // --- Per-state content. Values set for Normal serve every state without its own; a null
  // QString (not an empty one), an invalid colour or a null image removes the state's own
  // value.
  void setTitle(const QString& title, ControlState state);
  std::optional<QString> titleForState(ControlState state) const;
  void setTitleColor(const QColor& color, ControlState state);
  QColor titleColorForState(ControlState state) const;
  // Kept for callers; titles are drawn without a shadow.
  void setTitleShadowColor(const QColor& color, ControlState state);
  QColor titleShadowColorForState(ControlState state) const;
  void setImage(const gfx::Image& image, ControlState state);
  gfx::Image imageForState(ControlState state) const;
  void setBackgroundImage(const gfx::Image& image, ControlState state);
  gfx::Image backgroundImageForState(ControlState state) const;
  // An attributed title wins over a plain one.
  void setAttributedTitle(const std::optional<gfx::AttributedString>& title, ControlState state);
  std::optional<gfx::AttributedString> attributedTitleForState(ControlState state) const;

  // What the current state shows.
  QString currentTitle() const;
  QColor currentTitleColor() const;
  gfx::Image currentImage() const;
  gfx::Image currentBackgroundImage() const;
  std::optional<gfx::AttributedString> currentAttributedTitle() const;

  // The title's font, lines and line-break mode are the title label's.
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<ImageView> imageView() const { return imageView_; }

  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);

  // Whether a state without its own image shows the normal image darkened while highlighted,
  // and faded while disabled (custom buttons).
  bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool adjusts);
  bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
  void setAdjustsImageWhenDisabled(bool adjusts);

  // --- Geometry of the parts, in bounds space; layout places the image and the title where
  // these say, so a subclass may place them elsewhere.
  QRectF contentRectForBounds(const QRectF& bounds) const;
  virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;
  virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;

  // The image and the title side by side plus the content insets.
  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;
  QString accessibilityText() const override;
  void tintColorDidChange() override;

 protected:
  void initialize() override;
  void stateDidChange() override;
  bool overridesSingleTapRecognizers() const override { return true; }

 private:
  template <class T>
  using PerState = std::map<unsigned, T>;
  template <class T>
  static const T* lookUp(const PerState<T>& values, ControlState state);
  template <class T>
  static void store(PerState<T>& values, ControlState state, std::optional<T> value);

  // The natural sizes of the parts with the room the content rectangle leaves.
  QSizeF titleSizeFor(const QRectF& contentRect) const;
  QSizeF imageSizeFor(const QRectF& contentRect) const;
  // The image a state shows, adjusted for highlighting and disabling.
  gfx::Image displayedImage(const PerState<gfx::Image>& images) const;
  void updateContent();

  ButtonType type_;
  PerState<QString> titles_;
  PerState<QColor> titleColors_;
  PerState<QColor> shadowColors_;
  PerState<gfx::Image> images_;
  PerState<gfx::Image> backgroundImages_;
  PerState<gfx::AttributedString> attributedTitles_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  bool adjustsWhenHighlighted_ = true;
  bool adjustsWhenDisabled_ = true;
};

}  // namespace ui

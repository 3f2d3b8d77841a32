#pragma once

#include <QColor>
#include <QString>
#include <memory>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/image.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/view.h"

namespace ui {

class Button;
class SearchBar;
class TextField;

// What a search bar asks and tells its delegate; every question has a default answer.
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar& /*bar*/) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar& /*bar*/) {}
  virtual bool searchBarShouldEndEditing(SearchBar& /*bar*/) { return true; }
  virtual void searchBarTextDidEndEditing(SearchBar& /*bar*/) {}
  // After every change of the text by the user (typing, deleting, the clear button); never for
  // text set by code.
  virtual void searchBarTextDidChange(SearchBar& /*bar*/, const QString& /*searchText*/) {}
  virtual bool searchBarShouldChangeTextInRange(SearchBar& /*bar*/, gfx::Range /*range*/,
                                                const QString& /*text*/) {
    return true;
  }
  // The keyboard's search (return) key; the keyboard stays.
  virtual void searchBarSearchButtonClicked(SearchBar& /*bar*/) {}
  virtual void searchBarCancelButtonClicked(SearchBar& /*bar*/) {}
};

// A search field on a bar, with an optional cancel button at its right. The field is a
// ui::TextField with a magnifier at its left and a clear button while editing; its return key
// is the search key. The cancel button is the bar's own ui::Button, titled "取消"; the bar
// only reports its taps. It is enabled when editing begins and whenever the user changes the
// text, and disabled when editing ends; callers may retitle or disable it in between.
class SearchBar : public View {
 public:
  static constexpr double kDefaultHeight = 44;
  static constexpr double kFieldHeight = 28;
  static constexpr double kMargin = 8;

  // What every bar made afterwards starts with (the platform's appearance of the bar-button
  // items inside search bars, the cancel button being the one a bar has). An invalid colour
  // leaves the cancel button's title in the tint.
  struct Appearance {
    QColor barButtonTitleColor;
  };
  static Appearance& appearance();

  explicit SearchBar(const QRectF& frame = {});
  ~SearchBar() override;

  // Setting the text by code reports nothing.
  QString text() const;
  void setText(const QString& text);
  QString placeholder() const;
  void setPlaceholder(const QString& placeholder);

  bool showsCancelButton() const { return showsCancelButton_; }
  // With `animated` the button slides in or out and the field resizes over 0.25 s.
  void setShowsCancelButton(bool shows, bool animated = false);

  // The parts, for styling and for tests.
  std::shared_ptr<TextField> searchField() const { return field_; }
  std::shared_ptr<Button> cancelButton() const { return cancelButton_; }

  // Drawn over the bar when set (a clear image makes the bar transparent); else the bar tint,
  // else the platform's grey.
  gfx::Image backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(const gfx::Image& image);
  QColor barTintColor() const { return barTint_; }
  void setBarTintColor(const QColor& color);

  KeyboardType keyboardType() const;
  void setKeyboardType(KeyboardType type);
  ReturnKeyType returnKeyType() const;
  void setReturnKeyType(ReturnKeyType type);

  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // The search field takes and gives up the keyboard for the bar.
  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isEditing() const;

  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;
  QSizeF sizeThatFits(const QSizeF& size) const override;

 protected:
  void initialize() override;

 private:
  class FieldDelegate;
  friend class FieldDelegate;

  void layoutParts();
  void cancelTapped();

  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancelButton_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  std::weak_ptr<SearchBarDelegate> delegate_;
  gfx::Image backgroundImage_;
  QColor barTint_;
  bool showsCancelButton_ = false;
};

}  // namespace ui

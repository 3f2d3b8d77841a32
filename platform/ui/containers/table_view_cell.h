#pragma once

#include <QColor>
#include <QString>
#include <memory>

#include "platform/ui/layers/geometry.h"
#include "platform/ui/views/view.h"

namespace ui {

class Button;
class ImageView;
class Label;
class TableView;

enum class TableViewCellStyle {
  Default,   // image, then the text on the left; no detail
  Value1,    // text on the left, grey detail right-aligned on the right
  Value2,    // small blue right-aligned text in a left column, detail after it
  Subtitle,  // text with a smaller grey detail below it
};

enum class TableViewCellAccessoryType { None, DisclosureIndicator, Checkmark };

// Every style but None shows the grey selected background while highlighted or selected.
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

enum class TableViewCellEditingStyle { None, Delete, Insert };

// One row of a table. Its parts, back to front: the background view, the selected background
// view (shown while highlighted or selected, unless the selection style is None), the content
// view (the place for a cell's own subviews, with the text label, detail text label and image
// view of the style), the accessory, the editing controls and the separator.
//
// Tables reuse cells: a cell that scrolls off is kept under its reuse identifier and handed
// out again by TableView::dequeueReusableCellWithIdentifier after prepareForReuse(). Subclasses
// build their views in initialize() (View::create runs it) and lay them out in
// layoutSubviews() after calling the base.
class TableViewCell : public View {
 public:
  static constexpr double kDefaultHeight = 44;
  static constexpr double kMargin = 15;

  TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier);
  ~TableViewCell() override;

  TableViewCellStyle style() const { return style_; }
  QString reuseIdentifier() const { return reuseIdentifier_; }

  std::shared_ptr<View> contentView() const { return contentView_; }
  std::shared_ptr<Label> textLabel() const { return textLabel_; }
  // Null in the default style.
  std::shared_ptr<Label> detailTextLabel() const { return detailTextLabel_; }
  // Made on first use; shown (and taking its place in the layout) while it has an image.
  std::shared_ptr<ImageView> imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A custom accessory replaces the accessory type's glyph, at its own size.
  std::shared_ptr<View> accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);

  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
  std::shared_ptr<View> backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  // A plain grey view unless one is set.
  std::shared_ptr<View> selectedBackgroundView();
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated = false);
  // Whether the table shows a delete confirmation button on this row (swipe to delete, or
  // the delete control tapped in editing mode).
  bool showingDeleteConfirmation() const { return confirmationShown_; }

  EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& insets);

  // Runs when the table hands the cell out again; resets the selection and highlight.
  virtual void prepareForReuse();

  // Overridden from View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  friend class TableView;
  class DeleteControl;
  class ReorderControl;
  class Glyph;

  // --- Set by the table.
  void setTable(TableView* table) { table_ = table; }
  void setEditingControls(TableViewCellEditingStyle style, bool reorder, bool indent);
  void setSeparator(bool shown, const QColor& color, const EdgeInsets& insets, bool fullWidthTop);
  // Slides the content left by `reveal` points and shows the confirmation button in the space.
  void setDeleteConfirmation(bool shown, const QString& title, double reveal, bool animated);
  std::shared_ptr<Button> deleteConfirmationButton() const { return confirmationButton_; }
  std::shared_ptr<View> reorderControl() const { return reorderControl_; }

  void updateSelectionLook(bool animated);
  void layoutLabels(const QRectF& area);
  double accessoryWidth() const;

  TableViewCellStyle style_;
  QString reuseIdentifier_;
  TableView* table_ = nullptr;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> glyph_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;

  TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::None;
  bool showsReorder_ = false;
  bool indentsWhileEditing_ = true;
  std::shared_ptr<View> deleteControl_;
  std::shared_ptr<View> reorderControl_;
  std::shared_ptr<View> separator_;
  std::shared_ptr<View> topSeparator_;
  EdgeInsets separatorInset_{0, kMargin, 0, 0};
  bool confirmationShown_ = false;
  double reveal_ = 0;
  std::shared_ptr<Button> confirmationButton_;
};

}  // namespace ui

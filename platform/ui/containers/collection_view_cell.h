#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {

class CollectionViewLayoutAttributes;

// A view a collection view places from layout attributes and hands out again after it left
// the screen (prepareForReuse first). Section headers and footers are reusable views.
class CollectionReusableView : public View {
 public:
  explicit CollectionReusableView(const QString& reuseIdentifier = {});
  ~CollectionReusableView() override;

  QString reuseIdentifier() const { return reuseIdentifier_; }
  virtual void prepareForReuse() {}
  // Frame, alpha, transform, hidden and stacking from the layout.
  virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);
  int zIndex() const { return zIndex_; }

 private:
  friend class CollectionView;
  void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }

  QString reuseIdentifier_;
  int zIndex_ = 0;
};

// An item of a collection: a content view for the cell's own subviews over an optional
// background view, and a selected background view shown while highlighted or selected.
class CollectionViewCell : public CollectionReusableView {
 public:
  explicit CollectionViewCell(const QString& reuseIdentifier = {});
  ~CollectionViewCell() override;

  std::shared_ptr<View> contentView() const { return contentView_; }
  std::shared_ptr<View> backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  void prepareForReuse() override;
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void updateSelectedBackground();

  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace ui

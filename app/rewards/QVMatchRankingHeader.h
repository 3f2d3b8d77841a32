#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
}

// An image header: a picture across the top, as high as the header less 10 points, over a strip
// of "f2f2f2" filling those 10. No screen shows it.
class QVMatchRankingHeader : public ui::View {
 public:
  static constexpr double kStripHeight = 10;

  explicit QVMatchRankingHeader(const QRectF& frame = {});
  ~QVMatchRankingHeader() override;

  const QString& imageURL() const { return imageURL_; }
  // Keeps the address and loads its picture (no placeholder; retried, low priority).
  void setImageURL(const QString& imageURL);
  std::shared_ptr<ui::ImageView> imageView() const { return imageView_.lock(); }

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QString imageURL_;
  std::weak_ptr<ui::ImageView> imageView_;
};

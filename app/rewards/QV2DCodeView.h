#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
}

// A QR code of a text in a 200 × 200 image view centred in the view. No screen shows it.
class QV2DCodeView : public ui::View {
 public:
  static constexpr double kCodeSize = 200;

  QV2DCodeView(const QRectF& frame, QString codeContext);
  ~QV2DCodeView() override;

  const QString& codeContext() const { return codeContext_; }
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

  // Takes the view off its superview.
  void dismissSelfView();

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QString codeContext_;
  std::shared_ptr<ui::ImageView> imageView_;
};

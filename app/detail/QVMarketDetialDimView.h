#pragma once

#include "platform/ui/views/view.h"

// The cover over the product screen's header and order panel while the product's market is
// closed: white at 90 % opacity, the "close-trading-tip" picture with its bottom edge on the
// cover's middle line, and "该商品已休市,暂停交易" (bold 17, black, centred) in the band from 30
// points below the cover's top to its bottom. Laid out by constraints, so it takes any frame.
// While shown it takes every touch on the area it covers; the screen shows and hides it through
// `hidden`.
class QVMarketDetialDimView : public ui::View {
 public:
  explicit QVMarketDetialDimView(const QRectF& frame = {});
  ~QVMarketDetialDimView() override;

 protected:
  void initialize() override;
};

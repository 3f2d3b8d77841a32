#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The row of time labels under the minute and five-day charts: one label per text (system
// font 8, #8e9cab), each a equal share of the row's width at full height. With an odd number of
// texts the labels before the middle one are left-aligned, the middle one centred and those after
// it right-aligned (start, break and end of trading read from the edges and the middle); with
// an even number they keep the label's default alignment.
class QVChartMinuteFiveBannerView : public ui::View {
 public:
  explicit QVChartMinuteFiveBannerView(QStringList banners);

  const QStringList& banners() const { return banners_; }
  const std::vector<std::shared_ptr<ui::Label>>& labels() const { return labels_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  QStringList banners_;
  std::vector<std::shared_ptr<ui::Label>> labels_;
};

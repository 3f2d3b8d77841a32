#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"
#include "platform/ui/web/web_view.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

struct QVTradingCompetition;

// A competition nobody ranks in yet (the interface file "QVMatchSummaryView"), scrolling as one
// page: its picture (screen width × 139/375 high), title, period, a divider, "比赛简介" with its
// red mark, and the HTML summary in a web view (no base address; scripts never run). Title,
// period and the caption appear only once the summary has loaded and the web view took the
// page's height; until then the view shows nothing but its empty picture.
class QVMatchSummaryView : public ui::View, public ui::WebViewDelegate {
 public:
  static inline const QString kInterfaceFile = QStringLiteral("QVMatchSummaryView");
  static constexpr double kPictureRatio = 139.0 / 375;

  // A new view from its interface file; null (logged) when it is not registered.
  static std::shared_ptr<QVMatchSummaryView> summaryView();

  QVMatchSummaryView();
  ~QVMatchSummaryView() override;

  void setTradingCompetition(std::shared_ptr<QVTradingCompetition> competition);
  const std::shared_ptr<QVTradingCompetition>& tradingCompetition() const {
    return tradingCompetition_;
  }

  const std::shared_ptr<ui::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::WebView>& web() const { return web_; }
  const std::shared_ptr<ui::Label>& fixed0() const { return fixed0_; }
  const std::shared_ptr<ui::View>& fixed1() const { return fixed1_; }
  double webHeight() const { return webHeight_; }

  void layoutSubviews() override;

  // Overridden from ui::WebViewDelegate:
  void webViewDidFinishLoad(ui::WebView& view) override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<QVTradingCompetition> tradingCompetition_;
  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::View> divider_;
  std::shared_ptr<ui::Label> fixed0_;
  std::shared_ptr<ui::View> fixed1_;
  std::shared_ptr<ui::WebView> web_;
  double webHeight_ = 0;
};

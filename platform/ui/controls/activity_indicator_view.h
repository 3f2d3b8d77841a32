#pragma once

#include <QColor>
#include <memory>

#include "platform/ui/views/view.h"

namespace rt {
class Timer;
}

namespace ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinner of twelve spokes, the brightest stepping round once a second on the clock while it
// animates (and is in a window). It is hidden while stopped unless hidesWhenStopped is off.
class ActivityIndicatorView : public View {
 public:
  static constexpr int kSpokes = 12;
  static constexpr double kStepInterval = 1.0 / kSpokes;

  // The indicator at the style's size (37 points for the large style, 20 otherwise).
  explicit ActivityIndicatorView(
      ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
  ~ActivityIndicatorView() override;

  ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
  void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
  // The spokes' colour; an invalid colour returns to the style's.
  QColor color() const;
  void setColor(const QColor& color);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  // Which spoke is the brightest now (0 to 11).
  int step() const { return step_; }

  static QSizeF sizeForStyle(ActivityIndicatorViewStyle style);
  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void draw(QPainter& painter, const QRectF& rect) override;
  void didMoveToWindow() override;

 private:
  void startTimer();
  void stopTimer();

  ActivityIndicatorViewStyle style_;
  QColor color_;
  std::shared_ptr<rt::Timer> timer_;
  int step_ = 0;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

}  // namespace ui

#pragma once

#include <QRectF>
#include <QString>
#include <functional>

#include "platform/graphics/image.h"
#include "platform/ui/views/view.h"

// A one-off instruction over a screen: the view darkens its whole area (black at 0.73), leaves
// `blank` clear and draws the arrow and title pictures (at 0.73) scaled into their rectangles,
// all in the view's own coordinates; the caller sets the frame. A tap anywhere runs
// `completion`; the view does not remove itself. `key` is kept, not read. No screen of the app
// shows one.
class QVInstruct : public ui::View {
 public:
  // An empty instruction: dark all over.
  QVInstruct();
  QVInstruct(const QRectF& blank, const gfx::Image& arrowImage, const QRectF& arrowRect,
             const gfx::Image& titleImage, const QRectF& titleRect, QString key);
  ~QVInstruct() override;

  const QRectF& blank() const { return blank_; }
  const QRectF& arrowRect() const { return arrowRect_; }
  const QRectF& titleRect() const { return titleRect_; }
  const gfx::Image& arrowImage() const { return arrowImage_; }
  const gfx::Image& titleImage() const { return titleImage_; }
  const QString& key() const { return key_; }
  void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }

  // The tap's action.
  void click();

  // Overridden from ui::View:
  void draw(QPainter& painter, const QRectF& rect) override;

 protected:
  void initialize() override;

 private:
  QRectF blank_;
  gfx::Image arrowImage_;
  QRectF arrowRect_;
  gfx::Image titleImage_;
  QRectF titleRect_;
  QString key_;
  std::function<void()> completion_;
};

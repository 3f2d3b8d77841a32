/*
 * Paints the instruction as one dark path with the clear area cut out, and hands a tap to the
 * completion block. A tap recognizer covering the whole view calls click(), and draw() needs only
 * the fields set at construction.
 */
#include "app/guide/QVInstruct.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace {

constexpr double kAlpha = 0.73;

}  // namespace

QVInstruct::QVInstruct() = default;

QVInstruct::QVInstruct(const QRectF& blank, const gfx::Image& arrowImage, const QRectF& arrowRect,
                       const gfx::Image& titleImage, const QRectF& titleRect, QString key)
    : blank_(blank),
      arrowImage_(arrowImage),
      arrowRect_(arrowRect),
      titleImage_(titleImage),
      titleRect_(titleRect),
      key_(std::move(key)) {}

QVInstruct::~QVInstruct() = default;

void QVInstruct::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::transparent);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(weak_from_this(), [this](ui::GestureRecognizer&) { click(); });
  addGestureRecognizer(tap);
}

void QVInstruct::click() {
  // The block is copied to a local first, so it may replace the completion or release this view
  // while it runs.
  if (const auto completion = completion_) completion();
}

void QVInstruct::draw(QPainter& painter, const QRectF& rect) {
  painter.save();
  // Multiplied into the painter's current opacity, so the view still fades with whatever opacity
  // is already in force; restore() brings the old value back.
  painter.setOpacity(painter.opacity() * kAlpha);
  // The hole stays clear: what lies below the view shows through it.
  QPainterPath dark;
  dark.addRect(rect);
  // With no area to leave clear, the subtraction is skipped and the whole rectangle is darkened.
  if (!blank_.isEmpty()) {
    QPainterPath hole;
    hole.addRect(blank_);
    dark = dark.subtracted(hole);
  }
  painter.fillPath(dark, Qt::black);
  if (!arrowImage_.isNull()) arrowImage_.draw(painter, arrowRect_);
  if (!titleImage_.isNull()) titleImage_.draw(painter, titleRect_);
  painter.restore();
}

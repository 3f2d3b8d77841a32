#pragma once

#include <QPointF>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace ui {
class GestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class RotationGestureRecognizer;
class TapGestureRecognizer;
class View;
}  // namespace ui

namespace chartengine {

// The chart engine's names for what it reads and writes of the platform's gesture recognisers,
// views and screen. Each reads or writes the platform property of the same meaning.

qint64 nsuiNumberOfTapsRequired(const ui::TapGestureRecognizer& recognizer);
void setNsuiNumberOfTapsRequired(ui::TapGestureRecognizer& recognizer, qint64 taps);
qint64 nsuiNumberOfTouches(const ui::TapGestureRecognizer& recognizer);
qint64 nsuiNumberOfTouches(const ui::PanGestureRecognizer& recognizer);
// The location of the touch with that index in `view`'s coordinates; (0, 0) for an index out
// of range.
QPointF nsuiLocationOfTouch(const ui::PanGestureRecognizer& recognizer, qint64 touch,
                            const ui::View* view);
QPointF nsuiLocationOfTouch(const ui::PinchGestureRecognizer& recognizer, qint64 touch,
                            const ui::View* view);
double nsuiRotation(const ui::RotationGestureRecognizer& recognizer);
void setNsuiRotation(ui::RotationGestureRecognizer& recognizer, double rotation);
double nsuiScale(const ui::PinchGestureRecognizer& recognizer);
void setNsuiScale(ui::PinchGestureRecognizer& recognizer, double scale);
std::vector<std::shared_ptr<ui::GestureRecognizer>> nsuiGestureRecognizers(const ui::View& view);

// The device's main screen: its scale from points to pixels.
struct NSUIScreen {
  double nsuiScale = 1.0;
};
NSUIScreen NSUIMainScreen();

}  // namespace chartengine

#pragma once

// Each tour step's target on the real screen against the region its overlay made: the target
// must lie wholly on screen with its centre inside the region; where the step hands the screen
// to the user, a tap at the target's centre must reach it while taps just outside the region
// reach nothing. Every check goes into a text report beside the snapshots, with the covered
// fraction, so that near misses show.

#include <QFile>
#include <QRectF>
#include <QString>
#include <QTextStream>
#include <memory>
#include <vector>

#include "app/guide/GuideView.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace tourtest {

struct TargetCheck {
  QString step;
  QString target;
  QRectF frame;   // the target on screen (window points)
  QRectF region;  // the hole or touchable region
  bool handsOver = false;
  // Results.
  bool onScreen = false;
  bool centreInside = false;
  bool tapReaches = true;
  bool outsideBlocked = true;

  double covered() const {
    const double area = frame.width() * frame.height();
    const QRectF both = frame.intersected(region);
    return area > 0 ? both.width() * both.height() / area : 0;
  }
  bool passed() const { return onScreen && centreInside && tapReaches && outsideBlocked; }
};

// Whether `hit` is one of the views the overlay placed on the window (or lies in one).
inline bool isWindowMask(const GuideView& overlay, const ui::View* hit) {
  for (const auto& mask : overlay.windowViews()) {
    if (hit && hit->isDescendantOfView(mask.get())) return true;
  }
  return false;
}

// A target the step only shows, as drawn at `frame` (window points): a label's text, say,
// rather than the label's whole width.
inline TargetCheck checkShownTarget(const ui::Window& window, QString step, QString name,
                                    const QRectF& frame, const QRectF& region) {
  TargetCheck check;
  check.step = std::move(step);
  check.target = std::move(name);
  check.frame = frame;
  check.region = region;
  check.onScreen = window.bounds().contains(frame);
  check.centreInside = region.contains(frame.center());
  return check;
}

inline TargetCheck checkTarget(ui::Window& window, const GuideView& overlay, QString step,
                               QString name, const ui::View& target, const QRectF& region,
                               bool handsOver) {
  TargetCheck check = checkShownTarget(window, std::move(step), std::move(name),
                                       target.convertRectTo(target.bounds(), nullptr), region);
  check.handsOver = handsOver;
  if (!handsOver) return check;
  const QRectF screen = window.bounds();
  window.layoutIfNeeded();
  const auto hitAt = [&window](QPointF point) { return window.hitTest(point, nullptr); };
  const auto atCentre = hitAt(check.frame.center());
  check.tapReaches = atCentre && atCentre->isDescendantOfView(&target);
  const QPointF c = check.frame.center();
  std::vector<QPointF> outside = {{c.x(), region.top() - 2}, {c.x(), region.bottom() + 2}};
  if (region.left() > 0) outside.emplace_back(region.left() - 2, c.y());
  if (region.right() < screen.right()) outside.emplace_back(region.right() + 2, c.y());
  for (const QPointF& point : outside) {
    if (!screen.contains(point)) continue;
    const auto hit = hitAt(point);
    if (!isWindowMask(overlay, hit.get())) check.outsideBlocked = false;
  }
  return check;
}

inline QString rectText(const QRectF& rect) {
  return QStringLiteral("(%1, %2, %3, %4)")
      .arg(rect.x(), 0, 'f', 2)
      .arg(rect.y(), 0, 'f', 2)
      .arg(rect.width(), 0, 'f', 2)
      .arg(rect.height(), 0, 'f', 2);
}

inline bool writeReport(const QString& path, const QString& profile,
                        const std::vector<TargetCheck>& checks) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  QTextStream out(&file);
  out << "Guided tour targets on " << profile << " (window points)\n\n";
  for (const TargetCheck& check : checks) {
    out << check.step << "  " << check.target << '\n'
        << "  target  " << rectText(check.frame) << "\n"
        << "  region  " << rectText(check.region) << "\n"
        << "  covered " << QString::number(check.covered() * 100, 'f', 1) << " %"
        << "  on screen " << (check.onScreen ? "yes" : "NO") << "  centre inside "
        << (check.centreInside ? "yes" : "NO");
    if (check.handsOver)
      out << "  tap reaches " << (check.tapReaches ? "yes" : "NO") << "  outside blocked "
          << (check.outsideBlocked ? "yes" : "NO");
    out << "  => " << (check.passed() ? "pass" : "FAIL") << "\n\n";
  }
  return true;
}

}  // namespace tourtest

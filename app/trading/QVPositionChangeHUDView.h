#pragma once

#include <QString>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}

// The bar that tells of an order change of the signed-in account: a grey strip (alpha 0.7) 44
// high, 40 below the top of the main window, with the text in white system 12, centred, on as
// many lines as it needs (shrunk to fit). One per run, made on first use with the bounds of the
// application's window.
//
// - showWithStatus takes a bar already up away at once, puts the view on top of the window with
//   the new text and takes it away 1.5 s later. Each call schedules its own removal, so an
//   earlier call's removal also takes away a later bar that is still up.
// - While it is up the view covers the whole window and takes every touch.
// - Without an application window nothing shows.
//
// The realtime feed shows its texts here once install() has run.
class QVPositionChangeHUDView : public ui::View {
 public:
  static constexpr double kShowSeconds = 1.5;

  static std::shared_ptr<QVPositionChangeHUDView> sharedView();
  static void showWithStatus(const QString& status);
  // Makes the shared feed (QVPusherManger) show its position changes here.
  static void install();

  explicit QVPositionChangeHUDView(const QRectF& frame = {});
  ~QVPositionChangeHUDView() override;

  void show(const QString& status);
  // Removes the view from its window; nothing when it is not up.
  void dismissView();

  std::shared_ptr<ui::View> hudView();
  std::shared_ptr<ui::Label> statusLabel();

 private:
  std::shared_ptr<ui::View> hudView_;
  std::shared_ptr<ui::Label> statusLabel_;
};

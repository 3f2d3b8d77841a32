/*
 * Shows a picture once per key and links three things by that key: the stored "seen" flag, the
 * nametag on the tap recognizer and the completion in a process-wide map. showInstruct() writes
 * all three; hidenInstruct() reads the nametag back to find the completion.
 */
#include "app/guide/UIWindowInstruct.h"

#include <map>
#include <memory>

#include "app/core/widgets/NSObjectNametags.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/window.h"

namespace {

// The completions filed by key, for the whole run.
std::map<QString, std::function<void()>>& completions() {
  // Built on first use, so it is ready however early the first call comes.
  static std::map<QString, std::function<void()>> filed;
  return filed;
}

}  // namespace

namespace UIWindowInstruct {

void showInstruct(ui::Window& window, const gfx::Image& image, const QString& key,
                  std::function<void()> completion) {
  auto& defaults = rt::UserDefaults::standard();
  // For a key already seen, the completion passed in is neither run nor filed.
  if (defaults.boolForKey(key)) return;
  auto picture = ui::View::create<ui::ImageView>(image);
  picture->setFrame(QRectF(QPointF(0, 0), image.size()));
  picture->setUserInteractionEnabled(true);
  window.addSubview(picture);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget([](ui::GestureRecognizer& recognizer) { hidenInstruct(recognizer); });
  picture->addGestureRecognizer(tap);
  // The tap handler captures nothing; this tag is how it learns which completion to run.
  NSObjectNametags::setNametag(*tap, key);
  defaults.setBool(key, true);
  defaults.synchronize();
  completions()[key] = std::move(completion);
}

void hidenInstruct(ui::GestureRecognizer& recognizer) {
  // The picture the tap landed on goes, also when another was shown after it.
  if (ui::View* picture = recognizer.view()) picture->removeFromSuperview();
  const auto key = NSObjectNametags::nametag(recognizer);
  if (!key) return;
  const auto filed = completions().find(*key);
  if (filed == completions().end()) return;
  // Runs a copy, so a completion may call reset() or file a new one under its own key without
  // destroying the function being executed. An empty completion is skipped.
  if (const auto completion = filed->second) completion();
}

void showInstructIn(ui::Window&, const QRectF&, const QString&, const QString&,
                    std::function<void()>) {}

bool hasCompletion(const QString& key) {
  return completions().contains(key);
}

void reset() {
  completions().clear();
}

}  // namespace UIWindowInstruct

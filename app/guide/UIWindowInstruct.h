#pragma once

#include <QRectF>
#include <QString>
#include <functional>

namespace gfx {
class Image;
}
namespace ui {
class GestureRecognizer;
class Window;
}  // namespace ui

// One-off instruction pictures on a window, shown the first time their key is met. No screen
// of the app shows one.
//
// - showInstruct: unless the user defaults hold YES under `key`, the picture goes on the window
//   at its origin in its own size, above everything, taking touches; the key is stored YES and
//   the store synchronised at once (it never shows again, also when the app ends before the
//   tap); the completion is filed under the key, replacing an earlier one.
// - A tap on a picture (hidenInstruct) removes that picture and runs the completion filed
//   under its key. With two pictures up, each tap takes away the one it landed on.
// - showInstructIn shows nothing and never runs its completion.
// The filed completions are kept for the whole run, also after they ran (reset() forgets them,
// as a fresh program has none).
namespace UIWindowInstruct {

void showInstruct(ui::Window& window, const gfx::Image& image, const QString& key,
                  std::function<void()> completion);
void hidenInstruct(ui::GestureRecognizer& recognizer);
void showInstructIn(ui::Window& window, const QRectF& rect, const QString& title,
                    const QString& key, std::function<void()> completion);

// Whether a completion is filed under `key`.
bool hasCompletion(const QString& key);
void reset();

}  // namespace UIWindowInstruct

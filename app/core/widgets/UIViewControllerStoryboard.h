#pragma once

#include <QString>
#include <memory>

#include "app/core/widgets/QVStoryboardRegistry.h"

// Screens by storyboard name, from QVStoryboardRegistry: a new controller each call, null (and
// one log line) for an unknown name or identifier, or when it is not a T.
namespace UIViewControllerStoryboard {

template <class T = ui::ViewController>
std::shared_ptr<T> viewControllerWithStoryboardName(const QString& storyboard,
                                                    const QString& identifier) {
  return QVStoryboardRegistry::shared().controller<T>(storyboard, identifier);
}

template <class T = ui::ViewController>
std::shared_ptr<T> initialViewControllerviewWithStoryboardName(const QString& storyboard) {
  return QVStoryboardRegistry::shared().initialController<T>(storyboard);
}

}  // namespace UIViewControllerStoryboard

#pragma once

#include "app/core/QVNotification.h"

// The notifications the product screen posts besides the app-wide ones.
namespace QVDetailNotes {

// Posted as the product screen is about to disappear, with the screen as sender.
inline constexpr QVNotification<void> DetialViewControllerViewWillDisappear{
    u"QVDetialViewControllerViewWillDisappearNote"};

}  // namespace QVDetailNotes

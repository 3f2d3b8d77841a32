#include "app/funds/QVDepostTimeHandle.h"

#include <algorithm>

#include "app/core/HWWeakTimer.h"
#include "app/core/QVTool.h"
#include "platform/runtime/timer.h"

QVDepostTimeHandle::QVDepostTimeHandle(const QString& creatTime) {
  // An unreadable stamp is no deposit's time: nothing is left of its window. A stamp ahead of
  // the device's clock is a deposit just made on a server whose clock runs ahead.
  if (QVTool::dateWithString(creatTime).isValid())
    second_ = kWindowSeconds - std::max<qint64>(0, QVTool::secondWithTimeStr(creatTime));
}

QVDepostTimeHandle::~QVDepostTimeHandle() {
  stopTimer();
}

void QVDepostTimeHandle::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void QVDepostTimeHandle::startTiming() {
  stopTimer();
  if (second_ < 1 || second_ > kWindowSeconds) isStop_ = true;
  timer_ = HWWeakTimer::scheduledTimerWithTimeInterval(
      1.0,
      [weak = weak_from_this()](const std::any&) {
        if (const auto handle = weak.lock()) handle->changeSecond();
      },
      {}, true);
  changeSecond();
}

void QVDepostTimeHandle::changeSecond() {
  if (isStop_) {
    second_ = 0;
    stopTimer();
  } else {
    --second_;
    if (second_ <= 0) {
      second_ = 0;
      stopTimer();
    }
  }
  if (secondBlock_) secondBlock_(second_);
}

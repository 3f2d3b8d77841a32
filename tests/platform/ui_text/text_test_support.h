#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/runtime/notification_center.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/window.h"

namespace uitext {

// A visible key window with a test driver and a fresh keyboard model; every test starts from
// nothing shown and no first responder.
class WindowFixture {
 public:
  WindowFixture() {
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
  }
  ~WindowFixture() { ui::ApplicationTestApi::reset(); }

  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> view) {
    window->addSubview(view);
    window->layoutIfNeeded();
    return view;
  }

  std::shared_ptr<ui::Window> window;
  ui::TestDriver driver;
};

// Writes down the notifications of some names as "name" entries, for as long as it lives.
class NotificationLog {
 public:
  explicit NotificationLog(const QStringList& names, const void* object = nullptr) {
    for (const QString& name : names) {
      ids_.push_back(rt::NotificationCenter::defaultCenter().addObserver(
          {}, name, object, [this](const rt::Notification& n) { entries.push_back(n.name); }));
    }
  }
  ~NotificationLog() {
    for (auto id : ids_)
      rt::NotificationCenter::defaultCenter().removeObserver(id);
  }
  NotificationLog(const NotificationLog&) = delete;
  NotificationLog& operator=(const NotificationLog&) = delete;

  int count(const QString& name) const { return static_cast<int>(entries.count(name)); }

  QStringList entries;

 private:
  std::vector<rt::ObserverId> ids_;
};

}  // namespace uitext

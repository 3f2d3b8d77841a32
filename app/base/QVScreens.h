#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/ui/views/view_controller.h"

struct QVBanner;
struct QVHolds;
struct QVProduct;
struct QVUser;

// What a screen is opened with: the values the opener sets on it. A screen reads the ones it
// takes and ignores the rest.
struct QVScreenValues {
  std::shared_ptr<QVProduct> product;
  std::optional<QString> userID;
  std::optional<QString> title;
  std::optional<qint64> matchID;
  std::shared_ptr<QVBanner> banner;
  std::shared_ptr<QVUser> user;
  // The modal login's: run after a successful sign-in, before the login goes.
  std::function<void()> loginBlock;
  // The chat's: it was presented (it closes by dismissing) rather than pushed.
  bool isPresent = false;
  // The master detail page's: opened from the discovery tab.
  bool fromFindList = false;
  // The master detail page's and the edit-profile screen's: opened as the signed-in user's own.
  bool isSelf = false;
  // The landscape chart's: the holding it was opened for, and that it follows that holding
  // through the account feed.
  std::shared_ptr<QVHolds> hold;
  bool isTransVC = false;
  // The document page's address.
  std::optional<QString> detailUrl;
  // The withdrawal form's name.
  std::optional<QString> name;
};

// The screens of the subsystems above the shell's base, by class name (QVScreenNames.h). The
// base screens and the shell open those screens only through this table, which the program
// fills at start (tests fill it with their own recording screens).
//
// - Every make() runs the factory: a new screen each time.
// - A name nobody registered makes nothing and logs one line naming it.
// - Registering a name again replaces its factory.
//
// Main thread only.
class QVScreens {
 public:
  using Factory = std::function<std::shared_ptr<ui::ViewController>(const QVScreenValues&)>;

  static QVScreens& shared();

  // A factory making a T with ViewController::create, ignoring the values.
  template <class T>
  static Factory plain() {
    return [](const QVScreenValues&) { return ui::ViewController::create<T>(); };
  }

  void registerScreen(const QString& className, Factory factory);
  bool hasScreen(const QString& className) const;
  std::shared_ptr<ui::ViewController> make(const QString& className,
                                           const QVScreenValues& values = {}) const;
  // Forgets every registration.
  void clear();

 private:
  std::map<QString, Factory> factories_;
};

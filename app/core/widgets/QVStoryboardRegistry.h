#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/views/view.h"
#include "platform/ui/views/view_controller.h"

// Screens and views are built in code; the names the app asks for them by (a storyboard with
// its initial controller and controllers by identifier, an interface file with its first
// top-level view) map to factories here. Each screen library registers its names in one
// function the program calls at start; tests call the ones they need.
//
// - Every lookup runs the factory: a new object each time.
// - An unknown name or identifier answers null and logs one line naming it.
// - Typed lookups answer null (and log) when the object is not of the asked class.
// - A name is registered once: a second registration is refused and logged.
//
// Main thread only.
class QVStoryboardRegistry {
 public:
  using ControllerFactory = std::function<std::shared_ptr<ui::ViewController>()>;
  using ViewFactory = std::function<std::shared_ptr<ui::View>()>;

  struct Storyboard {
    QString name;
    // May be empty for a storyboard only opened by identifier.
    ControllerFactory initial;
    std::map<QString, ControllerFactory> byIdentifier;
  };

  static QVStoryboardRegistry& shared();

  // Factories making a T with ViewController::create or View::create.
  template <class T>
  static ControllerFactory controller() {
    return [] { return ui::ViewController::create<T>(); };
  }
  template <class T>
  static ViewFactory view() {
    return [] { return ui::View::create<T>(); };
  }

  // Answer false (and log) for an empty or taken name.
  bool registerStoryboard(Storyboard storyboard);
  bool registerInterfaceFile(const QString& name, ViewFactory firstTopLevelView);

  bool hasStoryboard(const QString& name) const;
  bool hasInterfaceFile(const QString& name) const;

  std::shared_ptr<ui::ViewController> initialController(const QString& storyboard) const;
  std::shared_ptr<ui::ViewController> controller(const QString& storyboard,
                                                 const QString& identifier) const;
  // The interface file's first top-level view (a view or a cell).
  std::shared_ptr<ui::View> loadInterfaceFile(const QString& name) const;

  template <class T>
  std::shared_ptr<T> initialController(const QString& storyboard) const {
    return typed<T>(initialController(storyboard), storyboard);
  }
  template <class T>
  std::shared_ptr<T> controller(const QString& storyboard, const QString& identifier) const {
    return typed<T>(controller(storyboard, identifier), storyboard + u'/' + identifier);
  }
  template <class T>
  std::shared_ptr<T> loadInterfaceFile(const QString& name) const {
    return typed<T>(loadInterfaceFile(name), name);
  }

 private:
  template <class T, class Base>
  static std::shared_ptr<T> typed(const std::shared_ptr<Base>& object, const QString& name) {
    if (!object) return nullptr;
    auto result = std::dynamic_pointer_cast<T>(object);
    if (!result) logWrongClass(name);
    return result;
  }
  static void logWrongClass(const QString& name);

  std::map<QString, Storyboard> storyboards_;
  std::map<QString, ViewFactory> interfaceFiles_;
};

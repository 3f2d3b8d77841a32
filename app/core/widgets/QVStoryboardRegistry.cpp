/*
 * Maps names to factories, with one map for storyboards and one for interface files, and runs the
 * factory found by a lookup. Registration checks the name first and stores nothing when it
 * refuses. The lookups log a missing entry and answer null, and the typed templates in the header
 * build on them, reaching logWrongClass when the cast fails.
 */
#include "app/core/widgets/QVStoryboardRegistry.h"

#include "platform/runtime/log.h"

namespace {

// Answers null for an empty factory, since calling one would throw. Nothing is logged here, so
// callers that want a message have to test the factory first.
template <class Factory>
auto make(const Factory& factory) {
  return factory ? factory() : nullptr;
}

}  // namespace

QVStoryboardRegistry& QVStoryboardRegistry::shared() {
  // Built on the first call and then reused, so names registered from different places land in the
  // same object.
  static QVStoryboardRegistry registry;
  return registry;
}

bool QVStoryboardRegistry::registerStoryboard(Storyboard storyboard) {
  if (storyboard.name.isEmpty()) {
    rt::logWarning(QStringLiteral("A storyboard without a name was not registered"));
    return false;
  }
  if (storyboards_.contains(storyboard.name)) {
    rt::logWarning(QStringLiteral("Storyboard \"%1\" is already registered; kept the first")
                       .arg(storyboard.name));
    return false;
  }
  // Copied out first, so the key does not depend on a storyboard that is moved from in the same
  // call.
  const QString name = storyboard.name;
  storyboards_.emplace(name, std::move(storyboard));
  return true;
}

bool QVStoryboardRegistry::registerInterfaceFile(const QString& name,
                                                 ViewFactory firstTopLevelView) {
  if (name.isEmpty()) {
    rt::logWarning(QStringLiteral("An interface file without a name was not registered"));
    return false;
  }
  if (interfaceFiles_.contains(name)) {
    rt::logWarning(
        QStringLiteral("Interface file \"%1\" is already registered; kept the first").arg(name));
    return false;
  }
  // Only the name is checked: an empty factory is stored too, and loadInterfaceFile then answers
  // null for it.
  interfaceFiles_.emplace(name, std::move(firstTopLevelView));
  return true;
}

bool QVStoryboardRegistry::hasStoryboard(const QString& name) const {
  return storyboards_.contains(name);
}

bool QVStoryboardRegistry::hasInterfaceFile(const QString& name) const {
  return interfaceFiles_.contains(name);
}

std::shared_ptr<ui::ViewController> QVStoryboardRegistry::initialController(
    const QString& storyboard) const {
  const auto found = storyboards_.find(storyboard);
  if (found == storyboards_.end()) {
    rt::logWarning(QStringLiteral("No storyboard named \"%1\"").arg(storyboard));
    return nullptr;
  }
  // Registration accepts a storyboard without an initial factory, so this case gets its own
  // message before make would turn it into a silent null.
  if (!found->second.initial) {
    rt::logWarning(QStringLiteral("Storyboard \"%1\" has no initial controller").arg(storyboard));
    return nullptr;
  }
  return make(found->second.initial);
}

std::shared_ptr<ui::ViewController> QVStoryboardRegistry::controller(
    const QString& storyboard, const QString& identifier) const {
  const auto found = storyboards_.find(storyboard);
  if (found == storyboards_.end()) {
    rt::logWarning(QStringLiteral("No storyboard named \"%1\"").arg(storyboard));
    return nullptr;
  }
  // Storyboard and identifier are looked up in separate steps, so the log tells which of the two
  // was not found.
  const auto& byIdentifier = found->second.byIdentifier;
  const auto factory = byIdentifier.find(identifier);
  if (factory == byIdentifier.end()) {
    rt::logWarning(
        QStringLiteral("Storyboard \"%1\" has no controller \"%2\"").arg(storyboard, identifier));
    return nullptr;
  }
  return make(factory->second);
}

std::shared_ptr<ui::View> QVStoryboardRegistry::loadInterfaceFile(const QString& name) const {
  const auto found = interfaceFiles_.find(name);
  if (found == interfaceFiles_.end()) {
    rt::logWarning(QStringLiteral("No interface file named \"%1\"").arg(name));
    return nullptr;
  }
  return make(found->second);
}

void QVStoryboardRegistry::logWrongClass(const QString& name) {
  rt::logWarning(QStringLiteral("\"%1\" is not of the class asked for").arg(name));
}

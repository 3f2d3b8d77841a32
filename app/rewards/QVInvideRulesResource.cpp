/*
 * Reads the invitation rules from a property list and returns an object in every case: a file that
 * cannot be read or mapped gives an empty one and a warning, so callers need no null check.
 */
#include "app/rewards/QVInvideRulesResource.h"

#include <QDir>

#include "app/api/InvideRules.h"
#include "platform/json/mapper.h"
#include "platform/json/property_list.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace QVInvideRulesResource {

std::shared_ptr<InvideRules> loadFrom(const QString& path) {
  const auto list = jsonmap::readPropertyList(path);
  auto rules = list ? jsonmap::mapObject<InvideRules>(&*list) : nullptr;
  if (!rules) {
    // dirName gives the last part of the path, so the log names the file without its folder.
    rt::logWarning(QStringLiteral("invitation rules: \"%1\" is missing or unreadable; no rules")
                       .arg(QDir(path).dirName()));
    return std::make_shared<InvideRules>();
  }
  // A rule the list had as something else than a dictionary is no rule.
  std::erase(rules->invideRules, nullptr);
  return rules;
}

std::shared_ptr<InvideRules> load() {
  return loadFrom(QDir(rt::paths::bundle()).filePath(QStringLiteral("InvideRule.plist")));
}

}  // namespace QVInvideRulesResource

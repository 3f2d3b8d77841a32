#pragma once

#include <QString>
#include <memory>

struct InvideRules;

// The invitation rules of the resources: "InvideRule.plist" in the bundle folder
// (rt::paths::bundle()), a property list whose root dictionary's "invideRules" holds the rules.
namespace QVInvideRulesResource {

// The rules of the bundle's list; no rules (and one log line) when it is missing or unreadable.
std::shared_ptr<InvideRules> load();
// The same from the list at `path`.
std::shared_ptr<InvideRules> loadFrom(const QString& path);

}  // namespace QVInvideRulesResource

#pragma once

// Registers the community's screens in the screen table, for the other subsystems that open
// them by name: the master page ("userID", "isSelf", "fromFindList", "title"), the followee list
// ("title"), the masters screen, the friends screen and the user search.
namespace QVCommunityScreens {

void registerAll();

}  // namespace QVCommunityScreens

/*
 * Hands the shared screen table one factory for each screen name. The factories of the master page
 * and the followee list copy values from the caller's record into the new screen before returning
 * it, while the others use the table's plain factory.
 */
#include "app/community/QVCommunityScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/community/QVFollowListViewController.h"
#include "app/community/QVFriendsViewController.h"
#include "app/community/QVMasterHandViewController.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/community/QVUserSearchViewController.h"

namespace QVCommunityScreens {

void registerAll() {
  QVScreens& screens = QVScreens::shared();
  // The id and both flags are set before the page is returned, so its receiver gets it already
  // configured. They are passed on unconditionally, whatever the record holds.
  screens.registerScreen(QVScreenNames::kSuperDetailViewController,
                         [](const QVScreenValues& values) {
                           auto page = ui::ViewController::create<QVSuperDetailViewController>();
                           page->setUserID(values.userID);
                           page->setIsSelf(values.isSelf);
                           page->setFromFindList(values.fromFindList);
                           // Without a title the page keeps its own; an empty title that is
                           // present still replaces it.
                           if (values.title) page->setTitle(*values.title);
                           return page;
                         });
  // Of the record only the title is read here; an id given for this screen has no effect.
  screens.registerScreen(QVScreenNames::kFollowListViewController,
                         [](const QVScreenValues& values) {
                           auto list = ui::ViewController::create<QVFollowListViewController>();
                           if (values.title) list->setTitle(*values.title);
                           return list;
                         });
  screens.registerScreen(QVScreenNames::kMasterHandViewController,
                         QVScreens::plain<QVMasterHandViewController>());
  screens.registerScreen(QVScreenNames::kFriendsViewController,
                         QVScreens::plain<QVFriendsViewController>());
  screens.registerScreen(QVScreenNames::kUserSearchViewController,
                         QVScreens::plain<QVUserSearchViewController>());
}

}  // namespace QVCommunityScreens

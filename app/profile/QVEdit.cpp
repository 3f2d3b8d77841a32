/*
 * Turns a user record into the grouped rows of an edit table. editWithUser picks an item type for
 * each row and gives it a title, a height, a value and, for some rows, a factory for the screen it
 * opens. The factories hold no record; they receive the user model when they are called. Absent
 * values become empty strings or dashes, so a missing user still gives the complete set of rows.
 */
#include "app/profile/QVEdit.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/profile/QVEditItem.h"
#include "app/profile/QVSignViewController.h"
#include "app/profile/QVUserCtiesViewController.h"
#include "app/signin/QVBindEmailViewController.h"

namespace {

constexpr double kRowHeight = 48;
constexpr double kAvatarRowHeight = 77;

// The screen an arrow row opens, made anew with the record the table shows.
template <class Screen>
QVEditArrowItem::Destination destination() {
  // Captures nothing, so a new screen gets whichever model is passed at the call. Any type used as
  // Screen must offer setUserModel.
  return [](const std::shared_ptr<QVUserModel>& userModel) -> std::shared_ptr<ui::ViewController> {
    auto screen = ui::ViewController::create<Screen>();
    screen->setUserModel(userModel);
    return screen;
  };
}

// Only an absent value turns into dashes; a string that is present but empty stays empty.
QString orDashes(const std::optional<QString>& text) {
  return text ? *text : QStringLiteral("--");
}

QString regionText(const QVUser& user) {
  const QVCity* city = user.city.get();
  // Both values go into one arg call, so a "%2" inside the province's name is not taken for a
  // placeholder. Without a city the result is "-- --".
  return QStringLiteral("%1 %2").arg(orDashes(city ? city->province_title : std::nullopt),
                                     orDashes(city ? city->title : std::nullopt));
}

}  // namespace

std::shared_ptr<QVEditGroup> QVEditGroup::groupWithHeader(
    const QString& header, double headerHeight, std::vector<std::shared_ptr<QVEditItem>> items) {
  auto group = std::make_shared<QVEditGroup>();
  group->header = header;
  group->headerHeight = headerHeight;
  // The vector arrives by value and is moved in, so the item pointers are not copied a second
  // time.
  group->items = std::move(items);
  return group;
}

// Keeps one name per entry, in the same order: three entries of which the second is null give
// three names, the second of them empty.
QStringList QVEdit::breedsWithUser_cties(const std::vector<std::shared_ptr<QVUserCty>>& cties) {
  QStringList names;
  for (const auto& cty : cties)
    names.append(cty && cty->name ? *cty->name : QString());
  return names;
}

std::shared_ptr<QVEdit> QVEdit::editWithUser(const std::shared_ptr<QVUserModel>& userModel) {
  // Stands in when the model or its user is null. Being static, it outlives the reference bound to
  // it on the next line.
  static const QVUser kNobody;
  const QVUser& user = userModel && userModel->user ? *userModel->user : kNobody;

  std::shared_ptr<QVEditItem> email;
  // The choice follows email_valid and not the presence of an address: a user whose address is not
  // marked valid still gets the arrow row that leads to the binding screen.
  if (user.email_valid) {
    email = QVEditTitleItem::itemWithTitle(QStringLiteral("邮箱"), kRowHeight,
                                           user.email.value_or(QString()));
  } else {
    email = QVEditArrowLabelItem::itemWithTitle(QStringLiteral("邮箱"), kRowHeight,
                                                destination<QVBindEmailViewController>(),
                                                QStringLiteral("未绑定邮箱"));
  }

  auto edit = std::make_shared<QVEdit>();
  // Three groups of five, two and one rows. The region and experience rows are given no
  // destination, unlike the signature and breed rows beside them, and the last group holds
  // whichever email row was chosen above.
  edit->groups = {
      QVEditGroup::groupWithHeader(
          QString(), 10,
          {QVEditArrowImageItem::itemWithTitle(QStringLiteral("头像"), kAvatarRowHeight,
                                               user.avatar_url.value_or(QString())),
           QVEditTitleItem::itemWithTitle(QStringLiteral("昵称"), kRowHeight,
                                          user.name.value_or(QString())),
           QVEditArrowLabelItem::itemWithTitle(QStringLiteral("个人签名"), kRowHeight,
                                               destination<QVSignViewController>(),
                                               user.summary.value_or(QString())),
           QVEditArrowSexItem::itemWithTitle(QStringLiteral("性别"), kRowHeight,
                                             user.gender ? 1u : 0u),
           QVEditArrowLabelItem::itemWithTitle(QStringLiteral("地区"), kRowHeight,
                                               regionText(user))}),
      QVEditGroup::groupWithHeader(
          QStringLiteral("投资相关"), 40,
          {QVEditArrowBreedItem::itemWithTitle(QStringLiteral("投资品种"), kRowHeight,
                                               destination<QVUserCtiesViewController>(),
                                               breedsWithUser_cties(user.user_cties)),
           QVEditArrowLabelItem::itemWithTitle(QStringLiteral("投资经验"), kRowHeight,
                                               user.exp_name.value_or(QString()))}),
      QVEditGroup::groupWithHeader(QStringLiteral("账号相关"), 40, {email}),
  };
  return edit;
}

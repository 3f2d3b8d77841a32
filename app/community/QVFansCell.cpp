/*
 * Lays out a fan's row once in initialize() and writes a person into it with each
 * fillCellWithPushModel(), which needs the labels initialize() made. The return's text is built
 * from the double, its colour from the same value in single precision.
 */
#include "app/community/QVFansCell.h"

#include "app/api/QVUser.h"
#include "app/community/QVCommunityFigures.h"
#include "app/community/QVFriendAvatar.h"
#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// "+12.30%" at or above zero; below it the number's own text, "-3.5%"; "--" when missing.
QString totalReturnText(std::optional<double> rate) {
  using namespace QVCommunityFigures;
  if (!rate) return missing();
  // Positive numbers carry no sign of their own, so the plus is written here; zero gets one too.
  if (*rate >= 0) return QStringLiteral("+%1%").arg(QVTool::getRoundFloat(*rate, 2));
  // The minus comes with the number, and nothing is rounded: -3.456 shows "-3.456%".
  return numberText(*rate) + u'%';
}

}  // namespace

QVFansCell::QVFansCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

void QVFansCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  headImageView_ = QVFriendAvatar::add(content);

  userNameLabel_ = UILabelCreat::creat({}, QVTool::colorWithHexString(QStringLiteral("#666666")),
                                       gfx::Font::system(15));
  userNameLabel_->setBackgroundColor(Qt::transparent);
  content.addSubview(userNameLabel_);
  userNameLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    // Measured from the avatar's left edge, not its right, so the avatar's width has no part in
    // where the name starts.
    make.left().equalTo(*headImageView_).offset(65);
    make.centerY().equalTo(content);
  });

  monthValueLabel_ = UILabelCreat::creat({}, QVTool::colorWithHexString(QStringLiteral("#999999")),
                                         gfx::Font::system(13));
  monthValueLabel_->setBackgroundColor(Qt::transparent);
  content.addSubview(monthValueLabel_);
  monthValueLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    // The value sits 8 below the avatar's middle and the caption 8 above it, which keeps their
    // centres 16 apart.
    make.centerY().equalTo(*headImageView_).offset(8);
  });

  monthLabel_ = UILabelCreat::creat(QStringLiteral("总收益率"),
                                    QVTool::colorWithHexString(QStringLiteral("#919191")),
                                    gfx::Font::system(15));
  monthLabel_->setBackgroundColor(Qt::transparent);
  content.addSubview(monthLabel_);
  monthLabel_->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-15);
    make.centerY().equalTo(*headImageView_).offset(-8);
  });
}

void QVFansCell::fillCellWithPushModel(const QVUser& user) {
  QVFriendAvatar::show(*headImageView_, user.avatar_url);
  // A missing name writes an empty text, so a reused row doesn't keep the previous fan's name.
  userNameLabel_->setText(user.name.value_or(QString()));
  const auto rate = user.total_profit_rate;
  monthValueLabel_->setText(totalReturnText(rate));
  // A rate too small for single precision, such as 1e-50, narrows to zero and is grey although its
  // text starts with a plus.
  monthValueLabel_->setTextColor(QVCommunityFigures::singleSignColor(rate));
}

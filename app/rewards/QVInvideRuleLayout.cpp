/*
 * Turns a rule into positioned views by carrying one vertical offset downwards. The offset starts
 * below the question, and each answer title and clause adds its own height plus a gap; what it has
 * reached at the end is the content height. contentHeight runs the same build and drops the views,
 * so asking for a height costs as much as building the row.
 */
#include "app/rewards/QVInvideRuleLayout.h"

#include <QString>
#include <limits>

#include "app/api/InvideRules.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace QVInvideRuleLayout {
namespace {

constexpr double kQuestionIconLeft = 18;
constexpr double kQuestionIconTop = 27;
constexpr QSizeF kQuestionIconSize(15, 18);
constexpr double kQuestionLeftOfIcon = 33;
constexpr double kQuestionBelow = 43;
constexpr double kAnswerIconSide = 12;
constexpr double kNumberSide = 10;
constexpr double kNumberLeftOfIcon = 12;
constexpr double kAnswerLeftOfIcon = 29;
constexpr double kAnswerAboveIcon = 2;
constexpr double kGap = 8;
constexpr double kAnswerWidthLess = 47;
constexpr double kClauseWidthLess = 57;

std::shared_ptr<ui::ImageView> icon(const char* name, const QRectF& frame) {
  auto view = ui::View::create<ui::ImageView>(gfx::Image::named(QString::fromLatin1(name)));
  view->setBackgroundColor(Qt::transparent);
  view->setFrame(frame);
  return view;
}

// A grey text of size 14 on as many lines as it needs within `width`.
std::shared_ptr<ui::Label> paragraph(const QString& text, double width, double left, double top) {
  auto label = ui::View::create<ui::Label>();
  label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  // The height limit is practically infinite, so only the width makes the text wrap. A quarter of
  // the largest double still leaves room for sums that would otherwise overflow.
  const QSizeF size = QVTool::formatFontSize(
      *label, text, 14, QSizeF(width, std::numeric_limits<double>::max() / 4), 0);
  label->setFrame(QRectF(left, top, size.width() + 5, size.height()));
  return label;
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> build(const InvideRule& rule, double screenWidth,
                                             double& contentHeight) {
  std::vector<std::shared_ptr<ui::View>> views;
  const QRectF questionIcon(QPointF(kQuestionIconLeft, kQuestionIconTop), kQuestionIconSize);
  views.push_back(icon("rec_text_q", questionIcon));

  auto question = ui::View::create<ui::Label>();
  question->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  const QSizeF questionSize =
      QVTool::formatFontSize(*question, rule.invide_q.value_or(QString()), 16);
  // The question is centred on the icon's middle, not aligned with its top. The icon covers 27 to
  // 45, so its middle is 36 and a question 20 high starts at 26; its left is 18 + 33 = 51.
  question->setFrame(QRectF(questionIcon.left() + kQuestionLeftOfIcon,
                            questionIcon.center().y() - questionSize.height() / 2,
                            questionSize.width(), questionSize.height()));
  views.push_back(question);

  // From here on `height` is the top of the next item. A question 20 high puts the first answer at
  // 63.
  double height = questionSize.height() + kQuestionBelow;
  const bool numbered = rule.invide_a.size() >= 2;
  int index = 0;
  for (const auto& answer : rule.invide_a) {
    // Counted before the null check, so a skipped answer still uses up its number: with the second
    // of three missing, the others show 1 and 3.
    ++index;
    if (!answer) continue;
    const QRectF answerIcon(numbered ? 18 : 20, height, kAnswerIconSide, kAnswerIconSide);
    views.push_back(icon("rec_text_a", answerIcon));

    auto number = ui::View::create<ui::Label>();
    number->setText(QString::number(index));
    number->setTextColor(QVTool::redColor());
    number->setFont(gfx::Font::system(12));
    number->setTextAlignment(gfx::TextAlignment::Left);
    number->setBackgroundColor(Qt::transparent);
    // The number stands on the icon's lower edge. For an icon at (18, 63) that edge is 75, so the
    // number starts at (30, 65).
    number->setFrame(QRectF(answerIcon.left() + kNumberLeftOfIcon,
                            answerIcon.bottom() - kNumberSide, kNumberSide, kNumberSide));
    // The number is added even when hidden, so each answer gives an icon, a number and a title,
    // followed by its clauses.
    number->setHidden(!numbered);
    views.push_back(number);

    auto title =
        paragraph(answer->invide_a_title.value_or(QString()), screenWidth - kAnswerWidthLess,
                  answerIcon.left() + kAnswerLeftOfIcon, answerIcon.top() - kAnswerAboveIcon);
    // The frame is read before the title is moved into the list, since the pointer is null
    // afterwards. With the offset at 63 and a title 34 high, the first clause starts at 63 + 34 +
    // 8 = 105, on the title's left edge.
    height += title->frame().height() + kGap;
    const double clauseLeft = title->frame().left();
    views.push_back(std::move(title));
    for (const auto& clause : answer->invide_a_clauses) {
      if (!clause) continue;
      auto point = paragraph(clause->content.value_or(QString()), screenWidth - kClauseWidthLess,
                             clauseLeft, height);
      height += point->frame().height() + kGap;
      views.push_back(std::move(point));
    }
  }
  contentHeight = height;
  return views;
}

double contentHeight(const InvideRule& rule, double screenWidth) {
  double height = 0;
  build(rule, screenWidth, height);
  return height;
}

}  // namespace QVInvideRuleLayout

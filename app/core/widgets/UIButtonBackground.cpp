/*
 * Gives a button separate backgrounds for its normal, highlighted and disabled states, each image
 * obtained through UIImagehelp::resizebleWithImage. Only these three backgrounds are set; the
 * button's title and frame are left to the caller.
 */
#include "app/core/widgets/UIButtonBackground.h"

#include <QStringLiteral>

#include "app/core/widgets/UIImagehelp.h"
#include "platform/ui/controls/button.h"

namespace UIButtonBackground {

void setupBackground(ui::Button& button) {
  using ui::ControlState;
  button.setBackgroundImage(UIImagehelp::resizebleWithImage(QStringLiteral("button_normal")),
                            ControlState::Normal);
  button.setBackgroundImage(UIImagehelp::resizebleWithImage(QStringLiteral("button_press")),
                            ControlState::Highlighted);
  button.setBackgroundImage(UIImagehelp::resizebleWithImage(QStringLiteral("button_enable")),
                            ControlState::Disabled);
}

}  // namespace UIButtonBackground

#pragma once

#include <QString>
#include <memory>

#include "app/base/QVViewController.h"
#include "app/core/QVScreenKit.h"
#include "platform/ui/text/text_view.h"

namespace ui {
class Label;
}

struct QVUserModel;

// The signature editor, pushed by the edit-profile screen as "个人签名" with the user record.
//
// - A text field of 70 points under the bar, between two hairlines, starting from the record's
//   signature, with the counter below it at the right: the length in red, then "/30" in grey.
//   The keyboard opens when the screen appears.
// - At most 30 text units and no emoji: an edit that goes beyond, or brings an emoji in
//   anywhere, is undone back to the last accepted text and the counter stays as it was.
// - The bar's "edit_nav_ico_pre" saves the text (type 1, the empty text too) under "正在保存";
//   a success announces the returned record and pops the screen. A failure takes the HUD down,
//   shows the answer's error ("亲,您的网络不给力哦" without one, else "服务器错误") and keeps
//   the screen with what was typed. The record itself is never changed here.
class QVSignViewController : public QVViewController, public ui::TextViewDelegate {
 public:
  static constexpr int kLimit = 30;

  QVSignViewController();
  ~QVSignViewController() override;

  const std::shared_ptr<QVUserModel>& userModel() const { return userModel_; }
  void setUserModel(std::shared_ptr<QVUserModel> userModel) { userModel_ = std::move(userModel); }
  std::shared_ptr<ui::TextView> textView() const { return textView_.lock(); }
  std::shared_ptr<ui::Label> countLabel() const { return countLabel_.lock(); }
  const QString& previousText() const { return previous_text_; }

  void convertCount();
  void finish();

  // Overridden from QVViewController:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Overridden from ui::TextViewDelegate:
  bool textViewShouldChangeTextInRange(ui::TextView& view, gfx::Range range,
                                       const QString& replacementText) override;
  void textViewDidChange(ui::TextView& view) override;

 private:
  void setupView();

  QVScreenKit kit_{this};
  std::shared_ptr<QVUserModel> userModel_;
  std::weak_ptr<ui::TextView> textView_;
  std::weak_ptr<ui::Label> countLabel_;
  QString previous_text_;
};

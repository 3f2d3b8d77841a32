#pragma once

#include <QString>

#include "platform/ui/controls/button.h"

// The add / added button of a search row: system 13 titles in white, corner radius 5. showAdd
// true shows `likeTitle` on the app red, false `likedTitle` on "#e0e0e0". Until the first
// setShowAdd it has no title and no background.
class QVLikeButton : public ui::Button {
 public:
  QVLikeButton();

  const QString& likeTitle() const { return likeTitle_; }
  void setLikeTitle(const QString& title) { likeTitle_ = title; }
  const QString& likedTitle() const { return likedTitle_; }
  void setLikedTitle(const QString& title) { likedTitle_ = title; }
  bool showAdd() const { return showAdd_; }
  void setShowAdd(bool showAdd);

 protected:
  void initialize() override;

 private:
  QString likeTitle_;
  QString likedTitle_;
  bool showAdd_ = false;
};

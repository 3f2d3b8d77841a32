#pragma once

#include <QRectF>
#include <QString>

#include "platform/ui/views/view.h"

namespace chartengine {

// The base view of the chart engine. It turns the platform's four touch callbacks into four
// overridable operations of its own, so that a chart view replaces those and calls the
// inherited one to let the platform handle the touches as usual.
//
// It also reports every change of its own frame or bounds through geometryDidChange (with
// "frame" or "bounds"), whether or not the size changed, as the chart views observe their own
// geometry.
class NSUIView : public ui::View {
 public:
  explicit NSUIView(const QRectF& frame = {});

  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) final;
  void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) final;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) final;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) final;

  virtual void nsuiTouchesBegan(const ui::TouchSet& touches, const ui::Event& event);
  virtual void nsuiTouchesMoved(const ui::TouchSet& touches, const ui::Event& event);
  virtual void nsuiTouchesEnded(const ui::TouchSet& touches, const ui::Event& event);
  virtual void nsuiTouchesCancelled(const ui::TouchSet& touches, const ui::Event& event);
  virtual ui::Layer& nsuiLayer() const { return layer(); }

 protected:
  // "frame" or "bounds".
  virtual void geometryDidChange(const QString& /*keyPath*/) {}

 private:
  void frameDidChange() final;
  void boundsDidChange() final;
};

}  // namespace chartengine

#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {

class PickerView;
class ScrollView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
  virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  virtual QString titleForRow(PickerView& /*picker*/, int /*row*/, int /*component*/) { return {}; }
  // Default: the width shared equally between the components.
  virtual double widthForComponent(PickerView& picker, int component);
  virtual double rowHeightForComponent(PickerView& /*picker*/, int /*component*/) { return 32; }
  // The user brought a row of a component to rest under the selection lines.
  virtual void didSelectRow(PickerView& /*picker*/, int /*row*/, int /*component*/) {}
};

// Wheels of rows, one per component, side by side; the selected row of each sits between two
// lines in the middle. A drag or flick turns a wheel and it settles on a whole row; a tap on a
// row turns the wheel to it. The delegate hears didSelectRow when a wheel the user moved comes
// to rest on another row; selectRow by code tells it nothing.
class PickerView : public View {
 public:
  static constexpr double kDefaultHeight = 216;

  explicit PickerView(const QRectF& frame = {});
  ~PickerView() override;

  std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<PickerViewDataSource> source);
  std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);

  int numberOfComponents() const { return static_cast<int>(wheels_.size()); }
  int numberOfRowsInComponent(int component) const;
  void reloadAllComponents();
  void reloadComponent(int component);
  // −1 for a component without rows (or none such).
  int selectedRowInComponent(int component) const;
  // Rows out of range are clamped; nothing is reported to the delegate.
  void selectRow(int row, int component, bool animated);

  // The wheel of a component (for tests and accessibility).
  std::shared_ptr<ScrollView> wheel(int component) const;

  // Overridden from View:
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;

 protected:
  void initialize() override;

 private:
  class Wheel;
  class WheelDelegate;
  friend class WheelDelegate;

  void rebuild(int component);
  void wheelCameToRest(int component);
  double rowHeight(int component);

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  std::vector<std::shared_ptr<Wheel>> wheels_;
  std::shared_ptr<WheelDelegate> wheelDelegate_;
};

}  // namespace ui

// The button of one personal offer, with the time that it has left.
#pragma once

#include "resources/view_pool.h"
#include "ui/bindable_view.h"

struct CustomizeActivitySqliteData;

class BaseUIActivityButton : public BindableView {
 public:
  // Call it before the button can be tapped, as the tap hands this record on to the offer's
  // screen.
  void InitData(Ref<CustomizeActivitySqliteData> data);

 private:
  void OnAwake() override;
  void OnUpdate() override;

  Ref<CustomizeActivitySqliteData> data_;

  Handle<Button> baseUIActivityButton;
  Handle<Label> timeText;
  Handle<Image> content;
  BINDINGS(BaseUIActivityButton, baseUIActivityButton, timeText, content)
};

// Adds just a longer name for `RecycleAll`; the constructors are inherited, so it is made like a
// plain `ViewPool`.
class BaseUIActivityButtonPool : public ViewPool<BaseUIActivityButton> {
 public:
  using ViewPool::ViewPool;
  void RecycleAllBaseUIActivityButton() { RecycleAll(); }
};

inline BaseUIActivityButtonPool PoolMgr_BaseUIActivityButton{"BaseUIActivityButton"};

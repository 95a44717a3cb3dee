// The companion's speech bar in the base camp's HUD.
#pragma once

#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class VuziTipBar : public BindableView {
 public:
  /// It stays until its button is tapped or its pool takes it back.
  void Init(const std::string& tipStr, bool withButton);
  bool WithButton() const { return withButton_; }

  Handle<RectTransform> bubble;
  Handle<Label> tipText;
  Handle<Button> okButton;

 private:
  void OnAwake() override;

  bool withButton_ = false;

  BINDINGS(VuziTipBar, bubble, tipText, okButton)
};

inline ViewPool<VuziTipBar> PoolMgr_VuziTipBar{"VuziTipBar"};

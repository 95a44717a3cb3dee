#include "game/hud/vuzi_tip_bar.h"

REGISTER_COMPONENT(VuziTipBar)

void VuziTipBar::OnAwake() {
  okButton->onClick.Add(this, [this] { PoolMgr_VuziTipBar.RecycleOne(this); });
}

void VuziTipBar::Init(const std::string& tipStr, bool withButton) {
  constexpr float kNarrow = 252;
  constexpr float kWide = 350;
  bubble->SetMaxWidth(withButton ? kWide : kNarrow);
  tipText->SetText(tipStr);
  okButton->SetActive(withButton);
}

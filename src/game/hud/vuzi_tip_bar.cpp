/*
 * Fills the bar and sizes its bubble; a tap gives the bar back first, so that the waiting line no
 * longer finds one standing for its OK.
 */
#include "game/hud/vuzi_tip_bar.h"

#include "game/hud/tips.h"

REGISTER_COMPONENT(VuziTipBar)

void VuziTipBar::OnAwake() {
  okButton->onClick.Add(this, [this] {
    PoolMgr_VuziTipBar.RecycleOne(this);
    AnimMgr::ShowWaitingVuziTip();
  });
}

void VuziTipBar::Init(const std::string& tipStr, bool withButton) {
  constexpr float kNarrow = 252;
  constexpr float kWide = 350;
  bubble->SetMaxWidth(withButton ? kWide : kNarrow);
  tipText->SetText(tipStr);
  okButton->SetActive(withButton);
  withButton_ = withButton;
}

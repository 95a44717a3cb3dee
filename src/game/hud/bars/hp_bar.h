// The hit points of a unit that is being attacked.
#pragma once

#include "game/hud/bars/world_bar.h"
#include "resources/view_pool.h"

/// Values are from 0 to 1.
class HpBar : public WorldBar {
 public:
  /// An attacker's bar, a defender's, and an attacker's close to death.
  static constexpr Color Color_Offensive_Noraml = Color::FromHex(0x82DC3B), Color_Defener = Color::FromHex(0xCC02FE),
                         Color_Offensive_Death = Color::FromHex(0xFF0A38);

  /// With `audoHide` it hides a few seconds after each hit.
  void Initialize(float value, bool offensive, bool audoHide);
  void SetHpValue(float value);
  void Clear() { Initialize(1, false, false); }
  /// The fill's full width on the map.
  float FullWidth() const { return width_; }

 private:
  void OnAwake() override;
  void OnUpdate() override;

  float width_ = 0;
  float timer_ = 0;
  bool offensive_ = false;
  bool audoHide_ = false;
};

inline ViewPool<HpBar> hpBarPool{"HpBar", PoolMgr::PoolRoot, {.beforeOne = &HpBar::Clear, .beforeAll = &HpBar::Clear}};

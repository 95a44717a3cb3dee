// The show of a new level: a star leaves the experience bar, lands, and the number on it rolls on.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class LevelUpTip : public BindableView {
 public:
  /// The star's scale as it leaves the bar.
  static constexpr float coefficient = 0.25f;

  /// Plays the show, at whose end the widget goes back to its pool.
  void Init(int oldLevel, int nowLevel);
  void Clear();

  Handle<CanvasGroup> group;
  Handle<Label> levelUpTipText;
  Handle<Image> expStarImage, backgroundLight;
  /// The ones, tens and hundreds. An old digit shares its holder with the new one.
  std::vector<Handle<Label>> oldDigits, newDigits;

 private:
  void Prepare();
  void PlayLevelUpAnimation();
  void ChangeNumber();

  int oldLevel_ = 0;
  int nowLevel_ = 0;
  Tween sequence_;
  Tween roll_;
  Tween turn_;

  BINDINGS(LevelUpTip, group, levelUpTipText, expStarImage, backgroundLight, oldDigits, newDigits)
};

inline ViewPool<LevelUpTip> levelUpTipPool{"LevelUpTip", PoolMgr::PoolRoot, {.beforeAll = &LevelUpTip::Clear}};

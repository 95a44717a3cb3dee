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

  /// The decimal digits of a level, most significant first.
  static std::vector<int> ClassificationDigit(int level);

  /// Plays the show: `callback1` runs as the last fade starts, `callback2` once the show has ended.
  void Init(int oldLevel, int nowLevel, Action callback1, Action callback2);
  void Clear();

  Handle<CanvasGroup> group;
  Handle<Label> levelUpTipText;
  Handle<Image> expStarImage, backgroundLight;
  /// Each place holds an old digit and a new one; a holder shows while its number has that place.
  Handle<Label> oldHundredsDigitText, oldTenDigitText, oldSingleDigitText;
  Handle<Node> oldHundredsDigit, oldTenDigit, oldSingleDigit;
  Handle<Label> newHundredsDigitText, newTenDigitText, newSingleDigitText;
  Handle<Node> newHundredsDigit, newTenDigit, newSingleDigit;

 private:
  struct Digits {
    std::array<Handle<Node>, 3> holders;
    std::array<Handle<Label>, 3> texts;
  };

  Digits OldDigits() const;
  Digits NewDigits() const;
  void Prepare();
  void DisplayOldLevel();
  void DisplayNewLevel();
  /// A place stands in the row while either of its digits shows, so that the number stays centred.
  void FitPlaces();
  void PlayLevelUpAnimation(Action callback1, Action callback2);
  void ChangeNumber();

  int oldLevel_ = 0;
  int nowLevel_ = 0;
  Tween sequence_;
  Tween roll_;
  Tween turn_;

  BINDINGS(LevelUpTip, group, levelUpTipText, expStarImage, backgroundLight, oldHundredsDigitText, oldTenDigitText,
           oldSingleDigitText, oldHundredsDigit, oldTenDigit, oldSingleDigit, newHundredsDigitText, newTenDigitText,
           newSingleDigitText, newHundredsDigit, newTenDigit, newSingleDigit)
};

inline ViewPool<LevelUpTip> levelUpTipPool{"LevelUpTip", PoolMgr::PoolRoot, {.beforeAll = &LevelUpTip::Clear}};

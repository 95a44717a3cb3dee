// The tip over the next sealed area of the defence map.
#pragma once

#include "game/hud/land/seal_tip.h"

struct DefensiveUnlockTableData;

class FightSeallockTipComponent : public SealTip {
 public:
  /// The ids of the areas that show a tip.
  static inline std::vector<int> alreadyShownList;

  static void Show(Ref<const DefensiveUnlockTableData> area, Vec3 position);
  static bool AlreadyExists(int id) { return std::ranges::count(alreadyShownList, id) > 0; }
  static std::vector<Loan<FightSeallockTipComponent>> Live();
  static void RecycleOneSeallockTipComponent(Loan<FightSeallockTipComponent> tip);
  static void ClearAllSeallockTipComponent();

  /// Hides the tip while the formation is being edited.
  void RefreshUI();

 private:
  void OnAwake() override;
  Handle<Node> Display() const override;
  void Unlock();

  /// Empty while the tip is in its pool.
  Ref<const DefensiveUnlockTableData> area_;

  Handle<Image> expProgressRender;
  Handle<Label> expProgressText, expTipText;
  BINDINGS(FightSeallockTipComponent, expProgressRender, expProgressText, expTipText)
};

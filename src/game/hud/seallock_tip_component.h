// The tips over sealed areas.
#pragma once

#include "engine/scene/component.h"
#include "resources/view_pool.h"

struct MapUnlockTableData;

class SeallockTipComponent : public Component {
 public:
  /// The ids of the areas that show a tip, but for those that are sold.
  static inline std::vector<int> alreadyShownList;

  static void Show(Ref<const MapUnlockTableData> area, Vec3 position);
  static bool AlreadyExists(int id);
  static void ClearAllSeallockTipComponent();

  /// Opens the area if it has become free.
  void AutoUnlockSeallock();
};

inline ViewPool<SeallockTipComponent> PoolMgr_SeallockTipComponent{"SeallockTipComponent"};

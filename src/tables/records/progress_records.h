// What the device remembers of unfinished play: a formation being edited, a chapter's reward, purchases in a store.
#pragma once

#include "base/json_fwd.h"

/// One object of the formation editor's working layout.
struct EditFormationCacheData {
  int id = 0;
  int onlyId = 0;
  bool enterStock = false;  // in the editor's stock, off the map
  int basePoint_x = 0;      // where it stood when editing began
  int basePoint_y = 0;
  int currentPoint_x = 0;
  int currentPoint_y = 0;

  /// id * 1000 + onlyId, the object's key in the layout.
  int OnlyValue() const;
};
DECLARE_JSON_FORM(EditFormationCacheData);

/// One line of a chapter's free reward.
struct ChapterSettlementRewardItem {
  bool isTask = false;  // earned by a star task
  int id = 0;
  int count = 0;
};
DECLARE_JSON_FORM(ChapterSettlementRewardItem);

/// The purchases of one good of the resource store on one map.
struct ShopUIResourceBuyMsg {
  int index = 0;  // the Shop row
  int buyCount = 0;
  bool unLockAnimation = false;  // unlocked, and the player has seen it unlock
  int lockLevel = 0;
};
DECLARE_JSON_FORM(ShopUIResourceBuyMsg);

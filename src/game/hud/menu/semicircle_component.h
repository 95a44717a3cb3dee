// The fan of actions that stands over a tapped object of the map.
#pragma once

#include "game/hud/menu/menu_item.h"
#include "game/hud/panels/map_popup.h"
#include "resources/view_pool.h"

class SemicircleComponent : public MapPopup {
 public:
  /// With the chosen entry, or `Null` when the fan has closed by itself.
  Event<SemicircleComponentType, Loan<MapObject>> Event_OnButtonClick;

  /// Drops the listeners, and fans the entries out in their order.
  SemicircleComponent& Init(Loan<MapObject> mapObject, const std::vector<SemicircleComponentType>& entries);
  void Reset();

 private:
  void OnAwake() override;
  void Dismiss() override;

  std::map<SemicircleComponentType, Handle<SemicircleComponentItem>> semicircleComponentDic_;
};

/// The buttons of the fans, one pool for each entry, whose template is "SemicircleComponentItem_" and the entry's name.
/// A fan takes one button of every entry as it is made, and keeps them.
namespace PoolMgr_SemicircleComponentItem {

/// Active, under its pool's holder; empty for an entry without a template.
Handle<SemicircleComponentItem> GetSemicircleComponentItem(SemicircleComponentType type);
/// Does nothing for a button that is not lent for that entry.
void RecycleOneSemicircleComponentItem(SemicircleComponentType type,
                                       const Handle<SemicircleComponentItem>& semicircleComponentItem);
void RecycleAllSemicircleComponentItem();

}  // namespace PoolMgr_SemicircleComponentItem

inline ViewPool<SemicircleComponent> PoolMgr_SemicircleComponent{
    "SemicircleComponent",
    PoolMgr::PoolRoot,
    {.beforeOne = &SemicircleComponent::Reset, .beforeAll = &SemicircleComponent::Reset}};

/*
 * Shows one reusable menu of actions for a map object. Init keeps the object, restarts the pop-up
 * movement, hides the items and then turns on those whose flag is in the given mask. A click
 * reaches Choose, which passes the entry on to the menu's own listeners and hides the menu.
 */
#include "game/hud/menu/semicircle_component_ui.h"

#include <bit>

#include "engine/canvas/image.h"
#include "engine/tween/widget_tweens.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SemicircleComponentUI)

namespace {

constexpr Vec2 kStart{33.4f, -120};
constexpr float kOvershootY = 70;
constexpr float kRestY = 50;
constexpr float kLegSeconds = 0.1f;
constexpr float kItemWidth = 96;
constexpr float kSides = 40;
constexpr float kLayoutHeight = 130;
constexpr float kBackgroundHeight = 124;
/// Room for a countdown or a price over the buttons.
constexpr float kTallBackgroundHeight = 160;

// Each entry is a single bit, so the set bits are the buttons: Detail | LineUp is 33 and gives 2.
int CountOf(SemicircleComponentType entries) { return std::popcount(static_cast<unsigned>(entries)); }

bool NeedsRoomAbove(SemicircleComponentType entry, const MapObject& object) {
  using enum SemicircleComponentType;
  if (entry == RequestAssistance || entry == RecruitDetail) return GuildEntryCooldown(entry) > 0;
  if (entry == RepairRuins) return object.Data()->IsOfType(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING);
  return false;
}

}  // namespace

void SemicircleComponentUI::Init(Loan<MapObject> mapObject, SemicircleComponentType entries) {
  mapObject_ = std::move(mapObject);
  // An unfinished pop-up would go on moving the same node against the new one.
  sequence_.Kill();
  TextExpansion::SetText(nameText, mapObject_->Data()->basicTableData->name);
  GetComponent<RectTransform>()->SetAnchoredPosition(kStart);
  sequence_ = Sequence()
                  .Append(Tweens::AnchoredMoveY(GetNode(), kOvershootY, kLegSeconds))
                  .Append(Tweens::AnchoredMoveY(GetNode(), kRestY, kLegSeconds))
                  .SetTarget(this);
  SetActive(true);
  MakeRoomForGuide(false);

  for (const Handle<SemicircleComponentUIItem>& item : uiItemList) item->SetActive(false);
  // Two entries give 2 * 96 + 40 = 232.
  const float width = static_cast<float>(CountOf(entries)) * kItemWidth + kSides;
  layOutTransform->SetSize({width, kLayoutHeight});
  bgImage->GetRect().SetSize({width, kBackgroundHeight});

  // The list holds the items in the order of the entries, which is the order in which they show.
  for (const Handle<SemicircleComponentUIItem>& item : uiItemList) {
    if (!Includes(entries, item->type)) continue;
    item->SetActive(true);
    item->Event_OnButtonClick.Add(this, &SemicircleComponentUI::Choose);
    item->Init(mapObject_);
    // One such item is enough to raise the background; the plain height set before the loop holds
    // otherwise.
    if (NeedsRoomAbove(item->type, *mapObject_)) bgImage->GetRect().SetSize({width, kTallBackgroundHeight});
    // Going last one after another puts the shown items in list order among their siblings.
    item->GetNode().SetAsLastSibling();
  }
}
void SemicircleComponentUI::Choose(SemicircleComponentType entry, const Loan<MapObject>& object) {
  // The object may have gone while the menu was open. Then nothing is raised, but the menu still
  // closes.
  if (object && object->Data()) Event_OnButtonClick.Raise(entry, object);
  Hide();
}

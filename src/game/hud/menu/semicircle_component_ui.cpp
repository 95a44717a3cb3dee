#include "game/hud/menu/semicircle_component_ui.h"

#include "engine/tween/widget_tweens.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SemicircleComponentUI)

namespace {

constexpr Vec2 kStart{33.4f, -120};
constexpr float kOvershootY = 70;
constexpr float kRestY = 50;
constexpr float kLegSeconds = 0.1f;

}  // namespace

void SemicircleComponentUI::Init(Loan<MapObject> mapObject, SemicircleComponentType entries) {
  mapObject_ = std::move(mapObject);
  TextExpansion::SetText(nameText, mapObject_->Data()->basicTableData->name);
  Tweens::Kill(GetNode());
  GetComponent<RectTransform>()->SetAnchoredPosition(kStart);
  Sequence()
      .Append(Tweens::AnchoredMoveY(GetNode(), kOvershootY, kLegSeconds))
      .Append(Tweens::AnchoredMoveY(GetNode(), kRestY, kLegSeconds));
  SetActive(true);
  MakeRoomForGuide(false);

  for (const Handle<SemicircleComponentUIItem>& item : uiItemList) {
    item->SetActive(Includes(entries, item->type));
    item->Event_OnButtonClick.Add(this, &SemicircleComponentUI::Choose);
    if (item->ActiveSelf()) item->Init(mapObject_);
  }
}

void SemicircleComponentUI::Choose(SemicircleComponentType entry, const Loan<MapObject>& object) {
  if (object && object->Data()) Event_OnButtonClick.Raise(entry, object);
  Hide();
}

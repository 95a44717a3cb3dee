/*
 * Fills list cells from item ids and table rows, and routes their taps. `ItemCell` draws the item
 * and remembers its data, and the derived cell decides what a tap opens. A glory cell is first
 * cleared by `Show` and then marked by one state method, which relies on that clean start.
 */
#include "game/hud/item_cells.h"

#include "framework/sprite_util.h"
#include "framework/time_util.h"
#include "game/account/player_model.h"
#include "game/animation/message_dialogue_window.h"
#include "game/common/com_util/item_windows.h"
#include "tables/rows/world.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MapObjectItemComponent)
REGISTER_COMPONENT(MapObjectItemGloryComponent)
REGISTER_COMPONENT(MonsterCamp)
REGISTER_COMPONENT(NestDestailItem)

void ItemCell::OnAwake() {
  itemButton->onClick.Add(this, [this] {
    // Before the first `ShowItem` the cell holds no item, and a tap does nothing.
    if (objectInfo_) OnClick(*objectInfo_);
  });
}

void ItemCell::ShowItem(int id, const std::string& count, Vec2 iconSize) {
  objectInfo_ = ObjectInfo(id);
  countText->SetText(count);
  ImageExpand::SetSpriteWithSize(*mapObjectIcon, SpriteAtlasUtil::GetObjectIcon(id), iconSize);
  gradeBoxImage->SetSprite(SpriteAtlasUtil::GetObjectBox(objectInfo_->Rarity));
}

void MapObjectItemComponent::OnClick(const ObjectInfo& item) {
  constexpr int kAbove = 1;
  // The cell's previous bubble goes back first, so repeated taps do not stack bubbles.
  PoolMgr_MessageDialogueWindow.RecycleOne(messageDialogueWindow_);
  messageDialogueWindow_ = ComUtil::ShowItemMsgUpDown(item.Id, itemButton->GetNode().Position(), kAbove);
}

void MapObjectItemGloryComponent::Show(const Article& article) {
  constexpr Vec2 kIconSize{80};
  ShowItem(article.id, Format("x{0}", article.count), kIconSize);
  for (const Handle<Node>& mark : {receivedSceneObject, maskSceneObject, lockSceneObject}) mark->SetActive(false);
}

void MapObjectItemGloryComponent::LockStateShow() {
  maskSceneObject->SetActive(true);
  lockSceneObject->SetActive(true);
}

void MapObjectItemGloryComponent::CanReceiveStateShow(bool isAdvanced) {
  // Only an advanced cell without the pass is locked. The others keep the plain look that `Show`
  // gave them.
  if (advanced && !isAdvanced) LockStateShow();
}

void MapObjectItemGloryComponent::GeneralReceivedStateShow(bool isAdvanced) {
  // A cell of the free row is marked as received. In the advanced row the same state leaves the
  // reward open to a pass owner and locked to anyone else.
  if (!advanced) {
    AdvancedReceivedStateShow();
  } else if (isAdvanced) {
    // Lifts the mask alone; the lock mark is expected to be off since `Show`.
    maskSceneObject->SetActive(false);
  } else {
    LockStateShow();
  }
}

void MapObjectItemGloryComponent::AdvancedReceivedStateShow() {
  maskSceneObject->SetActive(true);
  receivedSceneObject->SetActive(true);
}

void MapObjectItemGloryComponent::OnClick(const ObjectInfo& item) { ComUtil::ShowItemDetailUI(item.Id); }

void MonsterCamp::Initialize(RarityEnum camp) {
  camp_ = camp;
  // A new tab starts unselected, whatever the layout had set.
  Refresh(false);
  campIcon->SetSprite(SpriteAtlasUtil::LoadSprite(Format("object_rarity_{0}", static_cast<int>(camp)), "Tower"));
  campButton->onClick.Add(this, &MonsterCamp::OnClick);
}

void NestDestailItem::RefreshUI(const NestTableData& data) {
  const Range levels = *data.playerLevel;
  const auto level = static_cast<float>(PlayerModel::GameData().Level());
  levelText->SetText(Format("{0}~{1}", levels.min, levels.max));
  timeText->SetText(TimeUtil::ConvertSecondsToDateTime_Colon(static_cast<float>(data.recoveryTime), true));
  numberText->SetText(std::to_string(data.recoveryNumber));
  // Both ends belong to the range: for 5~8 the row is marked at levels 5 and 8, but not at 9.
  backGround->SetActive(levels.min <= level && level <= levels.max);
}

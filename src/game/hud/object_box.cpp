/*
 * Fills a cell from an item's id and reports clicks on it. Every public refresh ends up in
 * RefreshCommonNoChangeIconSize, which stores the item and sets both sprites; the variants then
 * differ in whether they fit the icon to the frame and what they do with the text line. OnClick
 * works from the item and the flag stored there.
 */
#include "game/hud/object_box.h"

#include "framework/sprite_util.h"
#include "game/common/com_util/item_windows.h"
#include "tables/article.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ObjectBox)

void ObjectBox::OnAwake() { boxButton->onClick.Add(this, &ObjectBox::OnClick); }

void ObjectBox::OnClick() {
  // A box that was never filled ignores clicks.
  if (!data) return;
  const ObjectInfo item = *data;  // a listener may refill the box
  if (showDetials_) ComUtil::ShowItemDetailUI(item.Id);
  Event_OnObjectBoxClick.Raise(item);
}

void ObjectBox::RefreshCommonNoChangeIconSize(int id, bool canClick, bool showDetials, bool showAvatar) {
  showDetials_ = showDetials;
  boxButton->SetEnabled(canClick);
  // Has to come before the frame, which needs the rarity, and before ShowLevel, which reads the
  // level.
  data = ObjectInfo(id);
  background->SetSprite(SpriteAtlasUtil::GetObjectBox(data->Rarity));
  objectIcon->SetSprite(SpriteAtlasUtil::GetObjectIcon(id, showAvatar));
}

void ObjectBox::RefreshCommon(int id, bool canClick, bool showDetials, bool showAvatar) {
  constexpr float OffineLine_Avatar = 23;
  constexpr float OffineLine_Normal = 33;
  RefreshCommonNoChangeIconSize(id, canClick, showDetials, showAvatar);
  // The icon is a square inside the frame: a width of 120 leaves 97 for a portrait and 87 for a
  // plain icon.
  const float side = background->GetRect().Width() - (showAvatar ? OffineLine_Avatar : OffineLine_Normal);
  ImageExpand::SetSpriteWithSize(*objectIcon, objectIcon->GetSprite(), Vec2(side));
}

void ObjectBox::RefreshWithNoText(int id, bool canClick, bool showDetials, bool showAvatar) {
  RefreshCommon(id, canClick, showDetials, showAvatar);
  // Only the label is hidden; its parent stays as it was.
  describe->SetActive(false);
}

void ObjectBox::RefreshWithLevel(int id, bool canClick, bool showDetials, bool showAvatar) {
  RefreshCommon(id, canClick, showDetials, showAvatar);
  ShowLevel();
}

void ObjectBox::RefreshWithLevelNoChangeIconSize(int id, bool canClick, bool showDetials, bool showAvatar) {
  RefreshCommonNoChangeIconSize(id, canClick, showDetials, showAvatar);
  ShowLevel();
}

void ObjectBox::RefreshWithCount(int id, int count, bool canClick, bool showDetials, bool showAvatar) {
  RefreshCommon(id, canClick, showDetials, showAvatar);
  ShowLine();
  describe->SetText(std::to_string(count));
}

void ObjectBox::RefreshWithCount(const Article& article, bool canClick, bool showDetials, bool showAvatar) {
  RefreshWithCount(article.id, article.count, canClick, showDetials, showAvatar);
}

void ObjectBox::ShowLevel() {
  constexpr TextId kLevelText = 201000004;
  ShowLine();
  TextExpansion::SetText(describe, kLevelText, data->Level);
}

void ObjectBox::ShowLine() {
  describe->SetActive(true);
  // The label can't be seen while its parent is inactive.
  describe->GetNode().Parent()->SetActive(true);
}

void ObjectBox::SetGrey(bool grey) {
  background->SetGrey(grey);
  objectIcon->SetGrey(grey);
}

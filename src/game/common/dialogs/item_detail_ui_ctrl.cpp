/*
 * Fills the item dialogs from an item id and handles their buttons. ItemDialog::OnShow looks the
 * item up once and sets all shared widgets. The detail dialog's buttons only hide it, while the
 * delete dialog sends its answer through Respond.
 */
#include "game/common/dialogs/item_detail_ui_ctrl.h"

#include "game/common/object_info.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ItemDetailUICtrl)
REGISTER_COMPONENT(ItemDeleteUICtrl)

void ItemDialog::OnShow(int itemId) {
  constexpr TextId kLevelText{297000005};
  constexpr TextId kNameText{297000006};
  const ObjectInfo info(itemId);
  TextExpansion::SetText(desText, info.Describe);
  TextExpansion::SetText(nameText, kNameText, info.Name);
  TextExpansion::SetText(levelText, kLevelText, info.Level);
  // Set on each show, in both directions, because a supply hides the label and the next item may
  // need it again.
  levelText->SetActive(!info.IsSupplies);
  iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(itemId));
  gradeImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(info.Rarity));
}

void ItemDetailUICtrl::OnCreate() {
  okButton->onClick.Add(this, &UIBase::Hide);
  cancelButton->onClick.Add(this, &UIBase::Hide);
}

void ItemDeleteUICtrl::OnCreate() {
  deleteButton->onClick.Add(this, [this] { Respond(true); });
  cancelButton->onClick.Add(this, [this] { Respond(false); });
}

void ItemDeleteUICtrl::OnShow(int itemId) {
  // Drops the listeners of the last question, so a caller must add its own after showing the
  // dialog.
  Event_ItemDeleteUIResponse.Clear();
  ItemDialog::OnShow(itemId);
}

// Raises after hiding, so listeners run once the dialog has been told to go. The close button also
// lands here, as false.
void ItemDeleteUICtrl::Respond(bool deletes) {
  Hide();
  Event_ItemDeleteUIResponse.Raise(deletes);
}

/*
 * Decides from an emotion's table row whether the player has it, and words the condition for the
 * screen. Skins and the player's level are looked up at each call, so the answer follows an unlock
 * at once.
 */
#include "game/companion/vuzi_emotion_data.h"

#include "game/account/player_model.h"
#include "game/companion/skin_model.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace {

enum Unlock { kWithSkin = 1, kByLevel, kAlways };

}  // namespace

bool VuziEmotionData::IsUnlock() const {
  switch (TableData->unlockType) {
    case kWithSkin: {
      const Ref<SkinModel_Data> skin = SkinModel::FindSkin(TableData->skin);
      // A skin missing from SkinModel, such as one unlocked by an activity, leaves the emotion
      // locked.
      return skin && skin->isUnlock;
    }
    case kByLevel:
      return PlayerModel::GameData().Level() >= TableData->needLevel;
    default:
      // An unlock type outside the three known ones counts as locked.
      return TableData->unlockType == kAlways;
  }
}

std::string VuziEmotionData::GetDes() const {
  if (TableData->unlockType == kByLevel) return L10Mgr::GetText(TableData->description, TableData->needLevel);
  const Ref<SkinModel_Data> skin = TableData->unlockType == kWithSkin ? SkinModel::FindSkin(TableData->skin) : nullptr;
  // Without a skin the text is used with no argument.
  if (skin) return L10Mgr::GetText(TableData->description, L10Mgr::GetText(skin->tableData->skinName));
  return L10Mgr::GetText(TableData->description);
}

std::string VuziEmotionData::IconSpriteName() const { return Format("expression_{0}", TableData->id); }

Ref<Sprite> VuziEmotionData::Icon() const { return SpriteAtlasUtil::LoadSprite(IconSpriteName(), kVuziAtlas); }

/*
 * Shows what one creature has collected and places it on the map at a tap. Refresh stores the
 * creature and takes the icon from its data, and OnClick hands that same creature to the map.
 * Before a Refresh or after Clear a tap does nothing.
 */
#include "game/hud/bars/collection_output.h"

#include "game/creatures/carrying.h"
#include "game/hud/tips.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "sound/sound_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(CollectionOutput)

void CollectionOutput::Refresh(Loan<MapObject> monster) {
  monster_ = std::move(monster);
  iconSprite->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(monster_->Data()->carryCollectionOutput));
}

void CollectionOutput::OnClick() {
  constexpr TextId kNoRoomText{201000021};
  // Placing the item clears this marker.
  const Loan<MapObject> monster = monster_;
  if (!monster) return;
  const bool placed = MapMgr::PlaceCollectionOutput(monster);
  // Played for a failed placement too; the result decides only about the tip.
  SoundMgr::PlayGameVioce(Sounds::kPutDown);
  if (!placed) AnimMgr::ShowFirstLevelTipFromMap(monster, L10Mgr::GetText(kNoRoomText));
}

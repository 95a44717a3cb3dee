/*
 * Turns ids, rarities and ranks into sprite names, and passes each name to one loader, with an
 * atlas name where the shared atlas is not meant. Some names are built from the number alone;
 * others need a table row first, and a missing row ends the call before a sprite is asked for.
 * Nothing is kept between calls here.
 */
#include "ui/sprite_atlas_util.h"

#include "base/format.h"
#include "tables/lookups.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_sprite_atlas_mgr.h"

namespace SpriteAtlasUtil {
namespace {

constexpr char kMapObjectAtlases[] = "MapObject_";

/// Every supply has a row, but for `Nil`.
bool IsSupplies(int id) { return id == 0 || TableDataMgr::TryGetSingleVariableTableData(id); }

}  // namespace

Ref<Sprite> LoadSprite(std::string_view spriteName, std::string_view atlasName) {
  return UiSpriteAtlasMgr::LoadSprite(spriteName, atlasName);
}

Ref<Sprite> GetObjectIcon(int id, bool showAvatar) {
  // Tested first, so 0 and ids with a supply row never reach the map object table.
  if (IsSupplies(id)) return GetSuppliedIcon(id);
  if (!showAvatar) return GetMapObjectSprite(id);
  const auto row = TableDataMgr::GetSingleMapObjectTableData(id);
  if (!row) return {};
  // Asking for the portrait is not enough: a monster whose row lacks `detachGrid` still gets its
  // map object sprite.
  return row->group == static_cast<int>(MapobjectGroupEnum::Monster) && row->detachGrid ? GetMonsterAvatar(id)
                                                                                        : GetMapObjectSprite(id);
}

Ref<Sprite> GetMapObjectSprite(int id) { return LoadSprite(std::to_string(id), kMapObjectAtlases); }
Ref<Sprite> GetSuppliedIcon(int id) { return LoadSprite(Format(Supplies_Name, id)); }
Ref<Sprite> GetMonsterAvatar(int id) { return LoadSprite(std::to_string(id), "MonsterAvatar"); }
// Id 12 gives `12_1`, in the same atlas as the plain sprite `12`.
Ref<Sprite> GetWallLinkIcon(int id) { return LoadSprite(Format("{0}_1", id), kMapObjectAtlases); }

Ref<Sprite> GetBlindBoxIcon(int id) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(id);
  return row ? LoadSprite(std::string(row->UIIcon), "BaseCamp") : nullptr;
}

Ref<Sprite> GetMonsterClassfication(int id) {
  const auto row = TableDataMgr::GetSingleMonsterTableData(id);
  return row ? LoadSprite(Format(MonsterClassfication, row->classification)) : nullptr;
}

Ref<Sprite> GetObjectRarity(int rarity) { return LoadSprite(Format(ObjectRarity_Name, rarity)); }
Ref<Sprite> GetObjectRarity2(int rarity) { return LoadSprite(Format(ObjectRarity_Name2, rarity)); }
Ref<Sprite> GetObjectBox(int rarity) { return LoadSprite(Format(ObjectBox_Name, rarity)); }

Ref<Sprite> GetGuildIcon(int id) {
  // Id 3 gives `icon_guild_3`; 0 has a name outside that pattern.
  return LoadSprite(id == 0 ? "icon_guild_no_1" : GuildIcon_Name + std::to_string(id));
}
Ref<Sprite> GetRankIconByRanking(int rank) { return LoadSprite(Format(RankIcon_Name1, rank), "Leaderboard"); }

// The name is built from the row's `rankRange`, not from the trophy count.
Ref<Sprite> GetRankIconByTrophy(int trophy) {
  const auto row = TableDataMgr::GetSingleRankTableDataByTrophy(trophy);
  return row ? LoadSprite(Format(RankIcon_Name2, row->rankRange)) : nullptr;
}

}  // namespace SpriteAtlasUtil

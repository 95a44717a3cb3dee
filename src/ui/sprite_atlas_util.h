// The icons of items, supplies, monsters, guilds and ranks: the one place that knows how their sprites are named.
#pragma once

#include <string_view>

#include "base/ref.h"

struct Sprite;

/// A sprite that is missing is logged as an error. That, or a missing table row, gives an empty result.
namespace SpriteAtlasUtil {

inline constexpr char ObjectRarity_Name[] = "quality_icon_{0}_1";
inline constexpr char ObjectRarity_Name2[] = "quality_icon_{0}_2";
inline constexpr char ObjectBox_Name[] = "quality_box_{0}";
inline constexpr char Supplies_Name[] = "supplies_{0}";
inline constexpr char GuildIcon_Name[] = "icon_guild_";
inline constexpr char RankIcon_Name1[] = "icon_rank_{0}";
inline constexpr char RankIcon_Name2[] = "ranking_{0}";
inline constexpr char GuildRankIcon[] = "guild_rank_{0}";
inline constexpr char MonsterClassfication[] = "classfication_{0}";

inline constexpr char kSharedAtlas[] = "Share";

Ref<Sprite> LoadSprite(std::string_view spriteName, std::string_view atlasName = kSharedAtlas);

/// Of any item: a supply, a map object or, with `showAvatar`, a monster's portrait.
Ref<Sprite> GetObjectIcon(int id, bool showAvatar = false);
Ref<Sprite> GetMapObjectSprite(int id);
Ref<Sprite> GetSuppliedIcon(int id);
Ref<Sprite> GetMonsterAvatar(int id);
Ref<Sprite> GetWallLinkIcon(int id);
Ref<Sprite> GetBlindBoxIcon(int id);
Ref<Sprite> GetMonsterClassfication(int id);

/// The two styles of a rarity's badge, and its frame.
Ref<Sprite> GetObjectRarity(int rarity);
Ref<Sprite> GetObjectRarity2(int rarity);
Ref<Sprite> GetObjectBox(int rarity);

/// Emblem 0 is that of a player without a guild.
Ref<Sprite> GetGuildIcon(int id);
/// By place on a leaderboard.
Ref<Sprite> GetRankIconByRanking(int rank);
Ref<Sprite> GetRankIconByTrophy(int trophy);

}  // namespace SpriteAtlasUtil

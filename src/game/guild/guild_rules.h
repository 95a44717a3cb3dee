// A guild's settings and offices, and the texts that name them.
#pragma once

#include <string>

#include "base/ref.h"
#include "data.pb.h"
#include "l10n/l10_mgr.h"

struct GuildLimitTableData;
using GuildLimit = Ref<const GuildLimitTableData>;

/// What a founder chooses and an officer may change.
struct GuildSettings {
  std::string announcement;
  int curGuildIcon = 1;  ///< The emblem's number, from 1.
  L10Mgr::Language currentLanguageData;
  bool apply = true;            ///< Joining needs approval.
  GuildLimit curJoinLimit;      ///< Empty keeps the guild's present rule.
  bool curAttendSelect = true;  ///< The guild takes part in guild battles.
};

namespace GuildModel {

// Types of GuildLimit rows; any other admits players from a level on.
inline constexpr int kOpenLimit = 1;
inline constexpr int kClosedLimit = 2;

inline constexpr TextId kGuildFullText{214000065};
inline constexpr TextId kRefusesAllText{214000013};

data::GuildJoinCondition GetCondition(bool apply, const GuildLimitTableData& limit);
std::string GuildLimitTextIndex(const GuildLimit& limit);
/// 0 for an unknown office.
TextId GetGuildOffectText(config::PositionId office);
TextId JoinMatchBattleText(bool joinMatch);
TextId AccessionText(bool needApply);
/// Empty for an id that is no row of the Language table.
std::string CountryText(int language);

}  // namespace GuildModel

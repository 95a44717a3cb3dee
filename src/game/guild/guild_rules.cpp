/*
 * Translates a guild's join rule into the server's message, and rules, offices and languages into
 * display text. Both GetCondition and GuildLimitTextIndex sort a limit row by the same two type
 * constants and treat every other type as a level rule, so they have to change together.
 */
#include "game/guild/guild_rules.h"

#include "base/debug.h"
#include "tables/table_data_mgr.h"

namespace GuildModel {
namespace {

constexpr TextId kAnyoneText{214000012}, kFromLevelText{214000014};
constexpr TextId kFightsText{214000018}, kPeacefulText{214000019};
constexpr TextId kApprovalText{214000021}, kNoApprovalText{214000022};
constexpr std::pair<config::PositionId, TextId> kOfficeTexts[] = {{config::PositionIdNil, 214000033},
                                                                  {config::PositionIdPresident, 214000029},
                                                                  {config::PositionIdVicePresident, 214000030},
                                                                  {config::PositionIdElder, 214000031},
                                                                  {config::PositionIdElite, 214000032}};

}  // namespace

// An open limit leaves the join field unset, so the message's default stands for it. A row of type
// 3 with condition 10 gives GuildJoinByLevel with level 10; a closed one gives GuildJoinRefuse and
// no level.
data::GuildJoinCondition GetCondition(bool apply, const GuildLimitTableData& limit) {
  data::GuildJoinCondition condition;
  condition.set_apply(apply);
  if (limit.type == kClosedLimit) {
    condition.set_join(data::GuildJoinRefuse);
  } else if (limit.type != kOpenLimit) {
    condition.set_join(data::GuildJoinByLevel);
    condition.set_level(limit.condition);
  }
  return condition;
}

std::string GuildLimitTextIndex(const GuildLimit& limit) {
  if (!limit) Debug::LogError("公会加入条件为null");
  // An empty limit is logged above and then reads as open to anyone; testing it first keeps the
  // type from being read through an empty reference.
  if (!limit || limit->type == kOpenLimit) return L10Mgr::GetText(kAnyoneText);
  if (limit->type == kClosedLimit) return L10Mgr::GetText(kRefusesAllText);
  return L10Mgr::GetText(kFromLevelText, limit->condition);
}

// Having no office is a row of its own with a text, so 0 comes back only for a value outside the
// table.
TextId GetGuildOffectText(config::PositionId office) {
  for (const auto& [position, text] : kOfficeTexts) {
    if (position == office) return text;
  }
  return 0;
}

TextId JoinMatchBattleText(bool joinMatch) { return joinMatch ? kFightsText : kPeacefulText; }

TextId AccessionText(bool needApply) { return needApply ? kApprovalText : kNoApprovalText; }

std::string CountryText(int language) {
  const auto row = TableDataMgr::TryGetSingleLanguageTableData(language);
  return row ? L10Mgr::GetText(row->nameID) : "";
}

}  // namespace GuildModel

/*
 * Connects the guild option rows to JSON; the names must match the struct members exactly,
 * capitals included, as in BaseAllocation.
 */
#include "tables/rows/guilds.h"

#include "base/json_form.h"

JSON_FORM(GuildLimitTableData, type, condition, id)

JSON_FORM(GuildRankTableData, name, basicResourceFactor, basicBountyReward, additionalBountyReward, BaseAllocation, id)

JSON_FORM(GuildPositionTableData, positionId, number, id)

JSON_FORM(GuildRandomNameTableData, guildName, id)

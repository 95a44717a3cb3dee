// Guild options.
#pragma once

#include "tables/table_row.h"

/// A join condition. Row 101 is the open one and row 201 the closed one.
struct GuildLimitTableData : TableDataBase {
  int type = 0;       // 1 open, 2 closed, otherwise open from a level
  int condition = 0;  // that level
};
DECLARE_TABLE(GuildLimit);

/// Not read by the client.
struct GuildRankTableData : TableDataBase {
  int name = 0;  // text id
  int basicResourceFactor = 0;
  NullableList<int> basicBountyReward;
  NullableList<int> additionalBountyReward;
  int BaseAllocation = 0;
};
DECLARE_TABLE(GuildRank);

/// Not read by the client.
struct GuildPositionTableData : TableDataBase {
  int positionId = 0;
  int number = 0;
};
DECLARE_TABLE(GuildPosition);

/// Not read by the client.
struct GuildRandomNameTableData : TableDataBase {
  int guildName = 0;
};
DECLARE_TABLE(GuildRandomName);

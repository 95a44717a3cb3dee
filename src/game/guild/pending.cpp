#include "base/pending.h"
#include "game/guild/guild_model.h"

PENDING bool GuildModel::HaveGuild() { return {}; }
PENDING int GuildModel::GuildIcon() { return {}; }

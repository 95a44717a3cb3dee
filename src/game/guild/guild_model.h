// The player's guild.
#pragma once

namespace GuildModel {

bool HaveGuild();
/// The number of the guild's emblem.
int GuildIcon();

}  // namespace GuildModel

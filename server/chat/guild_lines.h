// The stored lines of each guild's channel, which its members are given when they ask for the guild's chat.
#pragma once

#include <string>

#include "data.pb.h"

namespace GuildLines {

/// Keeps the latest lines of the guild.
void Add(const std::string& guildId, data::GuildChatItem item);
const data::GuildChatData& Of(const std::string& guildId);

}  // namespace GuildLines

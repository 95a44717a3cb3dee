// Who reads each country's lines: the players signed in to chat, by the country that their chat sign-in gave their
// accounts, so that a country line finds its readers without a look at anybody else's records.
#pragma once

#include <cstdint>
#include <string>

namespace CountryReaders {

/// The user has signed in to chat, his account of that country; a second sign-in moves him to its country.
void Join(uint32_t userId, const std::string& country);
/// The user's chat connection has ended.
void Leave(uint32_t userId);
/// The circle of the gateway's pushes that the country's readers on chat read (`Gateway::PushToCircleOnChatLater`):
/// one that nobody reads while none of them is on chat.
uint32_t CircleOf(const std::string& country);

}  // namespace CountryReaders

// Who reads each country's lines: the players signed in to chat, by the country that their chat sign-in gave their
// accounts, so that a country line finds its readers without a look at anybody else's records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CountryReaders {

/// The user has signed in to chat, his account of that country; a second sign-in moves him to its country.
void Join(uint32_t userId, const std::string& country);
/// The user's chat connection has ended.
void Leave(uint32_t userId);
/// Those signed in to chat of that country, but one.
std::vector<uint32_t> In(const std::string& country, uint32_t but);

}  // namespace CountryReaders

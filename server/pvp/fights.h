// Attacks between players: the one that a user has open, and the records of those that are over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/core/user.h"

namespace Fights {

/// The user's open attack, with the stakes and the gold as they were at the match. Reports add to its `process`. It has
/// no `defender` while there is none. The defender's map as it was handed out is kept apart (`MapOf`), which an attack
/// opened by a server before this one holds in its `defensive`.
network::ReconnectResponse& Open(const User& attacker);
/// The same, only read.
const network::ReconnectResponse& Read(const User& attacker);
/// The open attack to be read, and its `process` alone for a change: a report adds to the course and to nothing else,
/// and the transaction writes out that alone. Nothing beyond the course can be changed through what it gives.
struct Course {
  const network::ReconnectResponse& fight;
  google::protobuf::RepeatedPtrField<data::PVPItem>& process;
};
Course OpenProcess(const User& attacker);
/// The defender's map of the open attack, as the match handed it out; only read.
const data::DefensiveData& MapOf(const User& attacker);
/// The key under which that map is kept, which names it alone; empty for an attack that holds its map itself.
std::string MapKeyOf(const User& attacker);
/// Its bytes, for a judge, which parses them on its own thread.
std::string MapBytesOf(const User& attacker);
/// The open attack with its map, for sending: the map is handed on as it is kept, as a field that the record's type
/// does not parse.
network::ReconnectResponse Whole(const User& attacker);
/// The invitation's id if the open attack is a friendly match; else empty.
std::string FriendMatchId(const User& attacker);
/// Replaces the open attack, which must not have begun to deploy, and gives the reply of a match. The defender's map is
/// the one that the attacker was shown, if he was shown one before, or else the map as it stands.
network::MatchCommonResponse Begin(const User& attacker, const User& defender, const std::string& friendMatchId = {},
                                   const data::DefensiveData* shownMap = nullptr);
/// The trophies that the end of the open ranked attack moves, won or lost: its stake, the loser giving what the winner
/// gets, as far as he holds them now, since either may have lost some to other attacks since the match.
data::PVPUpdateTrophy TrophiesMoved(const User& attacker, bool won);
/// Ends the open attack, and keeps `result` as its record: adds the id, both players, the map, the gold on offer, the
/// process and, unless `result` holds the time when its battle ended, now. A ranked attack is listed for both players,
/// and marks the record that it avenges.
data::FightHistoryItem Close(const User& attacker, data::FightHistoryItem result);

/// The open attack is the revenge for that record.
void Avenge(const User& attacker, const std::string& recordId);
/// Null when there is none. A friendly match's record has the id of its invitation. It may not hold the map that it was
/// fought on, which is kept apart.
data::FightHistoryItem* FindRecord(const std::string& id);
/// The record with its map, for a replay; none when there is no record. The map is handed on as it is kept, as a field
/// that the record's type does not parse: the record is for sending.
std::optional<data::FightHistoryItem> WholeRecord(const std::string& id);
/// The latest attacks and defences, oldest first.
std::vector<std::string> RecordIdsOf(const User& user);

/// The free matches as of now, refilled each day.
data::FreeMatchData& FreeMatches(const User& user);
/// A super month card that the user did not hold refills them, as the client does at the same moment.
void RefillFreeMatches(const User& user);

/// When that open attack was matched, to the millisecond.
int64_t MatchedMs(const network::ReconnectResponse& fight);
/// Whether the time of that open attack has run out on the server's clock: its look, its battle, and what a raid that
/// was cut off and resumed needs beyond them. Nobody fights it any longer, and it is settled without its attacker.
bool IsOverdue(const network::ReconnectResponse& fight);
/// When the battle of that open attack ended, which nobody fought to its end and which was judged `battleMs` long: had
/// its attacker fought on without a pause, after the longest look, then; never later than now. Its record says so, and
/// not when the server settled it, which may be minutes later.
int64_t EndOfBattleLeft(const network::ReconnectResponse& fight, uint32_t battleMs);
/// The attackers whose open attacks have begun to deploy and are overdue, at most `count`, those matched first first.
std::vector<uint32_t> OverdueAttackers(size_t count);

/// A guild mate's offer of a friendly match, by its `matchId`.
data::GuildFriendMatchBroadcastData& Invitation(const std::string& matchId);
/// Whether that member may not take the invitation up: its fight has its result, its taker is still fighting it, or he
/// took it up himself and left it. One whose taker began another fight, or ended his with nothing deployed before its
/// time ran out (`Leave`), is free again to the others, and its poster's guild told so while it is his latest; one
/// whose fight won no star is offered again to the others as an invitation of its own.
bool IsTaken(const std::string& matchId, const User& taker);
/// The takers of friendly matches in which nothing has been deployed, and whose look and battle are over on the
/// server's clock, with a minute for a slow phone, at most `count`, those matched first first.
std::vector<uint32_t> LeftFriendlyTakers(size_t count);
/// Forgets that taker's friendly match, which he has left unfought.
void Leave(const User& taker);
/// When the poster's latest invitation expires; 0 when he has none.
int64_t LastInvitationExpiry(const User& poster);
/// Keeps a new invitation of the poster's, with nothing but his id yet, and gives its id. His invitations before it go,
/// each with its record, but one whose fight is still open and one whose result his guild's kept chat lines still
/// show, which a member may replay: such a one goes with the first of his invitations after its fight, or after the
/// line has gone. So a player keeps his latest invitation, those being fought and those that a kept line names, and
/// each record lives as long as its invitation.
std::string NewInvitation(const User& poster);
/// Whether the kept chat lines of that guild show the friendly match's result.
bool IsResultShownIn(const std::string& matchId, const std::string& guildId);
/// The kept chat line that showed the friendly match's result has gone: the invitation goes with its record, unless it
/// is its poster's latest.
void ResultLineGone(const std::string& matchId);

/// Whether the member has taken that invitation up and left it, or fought it and won no star: he may not again, and
/// his guild's data show it to him as taken.
bool HasTakenUp(const std::string& matchId, const User& member);

/// Tells the sender's guild how that friendly match stands, but those members named.
void Announce(const User& sender, data::ChatMessageType type, const std::string& matchId,
              const std::vector<uint32_t>& except = {});

}  // namespace Fights

// Holds every raid, revenge and friendly match that a journey's client fights to the server's judgement of it. An
// honest client's report always agrees with the judgement, which the server fights again from the same setup and
// deployments; a report that the server refuses is an error line of the client's, which fails the journey by itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/battle_type.h"

class TestServer;

class RaidWatch {
 public:
  explicit RaidWatch(TestServer& server) : server_(&server) {}

  /// Looks at the battle after each frame: notes both sides when a fight begins, and checks them at its settlement.
  void AfterFrame();

 private:
  /// Of one side, as it stands.
  struct Side {
    std::int64_t gold = 0;  ///< The defender's includes what the mines of the defence map hold.
    std::int64_t trophies = 0;
    std::uint32_t reinforcement = 0;  ///< The defender's guild reinforcement; the attacker's borrowed monster.
  };
  struct Raid {
    BattleType type = BattleType::None;
    int defenderId = 0;
    std::int64_t matchTime = 0;
    /// One of the opponents that the world starts with, who pay without losing.
    bool seeded = false;
    /// Of a friendly match: the invitation, under whose id its record is kept.
    std::string matchId;
    Side attacker;
    Side defender;
    bool settled = false;
  };

  Side Attacker() const;
  Side Defender(int id) const;
  bool IsSeeded(int id) const;
  std::string InvitationOf(int defenderId) const;
  void Settle(Raid& raid);
  void SettleFriendly(Raid& raid);

  TestServer* server_;
  std::optional<Raid> raid_;
  /// The invitation of the map last looked at, and its inviter: a friendly match taken up from there is its match.
  std::string shownMatch_;
  int shownDefender_ = 0;
};

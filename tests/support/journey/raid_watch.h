// Holds every raid that a journey's client fights to the server's judgement of it. An honest client's report always
// agrees with the judgement, which the server fights again from the same setup and deployments; a report that the
// server refuses is an error line of the client's, which fails the journey by itself.
#pragma once

#include <cstdint>
#include <optional>

class TestServer;

class RaidWatch {
 public:
  explicit RaidWatch(TestServer& server) : server_(&server) {}

  /// Looks at the battle after each frame: notes both sides when a raid begins, and checks them at its settlement.
  void AfterFrame();

 private:
  /// Of one side, as it stands.
  struct Side {
    std::int64_t gold = 0;  ///< The defender's includes what the mines of the defence map hold.
    std::int64_t trophies = 0;
  };
  struct Raid {
    int defenderId = 0;
    std::int64_t matchTime = 0;
    Side attacker;
    Side defender;
    bool settled = false;
  };

  Side Defender(int id) const;
  void Settle(Raid& raid);

  TestServer* server_;
  std::optional<Raid> raid_;
};

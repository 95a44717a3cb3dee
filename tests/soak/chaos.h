// One run of the client in a soak: it plays at random, its connections fail, and it may die at any frame.
#pragma once

#include <random>
#include <set>

#include "base/event.h"
#include "base/point.h"
#include "soak/ledger.h"
#include "support/player.h"
#include "support/server/test_server.h"

class Chaos {
 public:
  struct Plan {
    unsigned seed = 0;
    /// Its number in the soak, which a fault names beside the step.
    int run = 0;
    /// Plays this many actions, unless it dies first.
    int actions = 0;
    /// No faults and no death: it only waits until client and server agree, and checks that.
    bool calm = false;
  };

  Chaos(Player& player, TestServer& server, Ledger& ledger, const Plan& plan);
  ~Chaos();
  Chaos(const Chaos&) = delete;
  Chaos& operator=(const Chaos&) = delete;

  void Play();

 private:
  using Action = void (Chaos::*)();
  struct Choice {
    int weight;
    Action action;
    const char* name;
  };

  // What a player does.
  void TapCell();
  void DragAbout();
  void Merge();
  void Sell();
  void TapButton();
  void CloseScreens();
  void SwitchMap();
  void Battle();
  void Pause();
  void JumpAhead();
  void Rest();

  // What goes wrong.
  void MaybeBreak();
  void Cut();
  void ChangeNetwork();
  void ComeBack();
  /// Once the connection is lost: the client notices, and comes back by itself or through the reconnect dialog.
  void AwaitReturn();

  /// In every frame: notes the outbox files, and dies when its frame has come.
  void OnFrame();
  [[noreturn]] void Die();
  /// The client's size once it is at rest after the login, before the run's own play has filled its pools or opened
  /// its screens, so that every run is measured at the same moment.
  void NoteHealth();
  /// Client and server agree, if the moment lets them be compared.
  void CheckAgreement();
  void CheckTakesInput();
  /// With VUZI_SOAK_TRACE set to a file, one line there for each action, so that two runs of a seed can be compared.
  void Trace(const char* what) const;

  int Roll(int sides) { return static_cast<int>(dice_() % sides); }
  bool Chance(int percent) { return Roll(100) < percent; }
  Point AnyCell();

  Player& player_;
  TestServer& server_;
  Ledger& ledger_;
  Plan plan_;
  std::mt19937 dice_;
  ListenerId frameListener_;
  ListenerId loadListener_;
  int frame_ = 0;
  /// The last run tore a harvest's report, or this device has no camp yet: the first load of the camp repairs its
  /// harvests' rows.
  bool repairsAtLoad_ = false;
  /// This run's load repaired a harvest. The repair is made in memory alone, and its row is written with the
  /// harvest's next change, so that a death before that leaves the next load to repair it again.
  bool repairedAtLoad_ = false;
  /// The frame in which the camp first finished loading in this run.
  int campLoadedFrame_ = -1;
  int deathFrame_ = -1;
  bool tearOnDeath_ = false;
  /// Planned faults are lifted, and reconnection follows, after the next action.
  bool withholding_ = false;
  bool losing_ = false;
  /// An automatic reconnection drops reply handlers, so the experience that they pay may be missing.
  bool experienceMayDiffer_ = false;
  bool onCarrierData_ = false;
  std::map<int, std::string> seenFiles_;
  std::set<int> newFiles_;
};

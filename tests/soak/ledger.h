// What the runs of a soak's client leave for the test: counts, and every change that the outbox has held.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files.h"

/// Made by the test before the first run; its clients, forked from it, write into it and the test reads it.
class Ledger {
 public:
  /// In memory that the forks share.
  struct Tally {
    int actions = 0;
    int kills = 0;
    int cuts = 0;
    /// Moments at which client and server were compared.
    int comparisons = 0;
    int battles = 0;
    /// Raids whose settlement came, and was held to the server's judgement.
    int judged = 0;
    /// The last run ended in a kill.
    bool died = false;
    /// That kill came while the client wrote the outbox file of a harvest's report.
    bool toreHarvest = false;
  };

  /// The client's size at rest after a login.
  struct Health {
    int nodes = 0;
    int megabytes = 0;
    /// What the server holds of the camp then: objects on its cells, and creatures.
    int objects = 0;
  };

  /// A change, as the client wrote its outbox file.
  struct Change {
    int userId = 0;
    int flow = 0;
    int command = 0;
    std::string body;
    /// The client died while it wrote the file, which then was not complete.
    bool torn = false;
  };

  Ledger();
  ~Ledger();
  Ledger(const Ledger&) = delete;
  Ledger& operator=(const Ledger&) = delete;

  Tally& Counts() { return *tally_; }

  /// The complete file of an outbox message.
  void Note(int userId, const std::string& fileBytes);
  /// The file of that flow, noted last, was cut short as the client died.
  void Tear(int userId, int flow);
  void NoteHealth(const Health& health);

  /// Each change once, in the order in which they were first noted.
  std::vector<Change> Changes() const;
  std::vector<Health> Healths() const;

 private:
  Files::TempFolder folder_;
  Tally* tally_;
};

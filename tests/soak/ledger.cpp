/*
 * Keeps what must outlast a killed client in two places: counters in memory shared across forks,
 * and a text journal in a temporary folder. Writers append one line per event, opening with its
 * kind: change, torn or health. Readers parse the whole journal again on each call and pick out
 * their own kinds, so the order of lines is the order of events.
 */
#include "soak/ledger.h"

#include <sys/mman.h>

#include <fstream>
#include <sstream>

#include "base/format.h"
#include "net/outbox_files.h"
#include "platform/crypto.h"

namespace {

constexpr const char* kJournal = "changes";

}  // namespace

Ledger::Ledger() {
  // MAP_SHARED lets the parent see what a forked child counts; a private mapping would be copied
  // on the child's first write.
  void* shared = ::mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("no memory to share with the clients");
  tally_ = new (shared) Tally();
  Files::Write(folder_ / kJournal, "");
}

Ledger::~Ledger() { ::munmap(tally_, sizeof(Tally)); }

void Ledger::Note(int userId, const std::string& fileBytes) {
  // Base64 keeps the bytes, spaces and newlines included, in one field of one line, which the
  // parsing in Changes needs.
  Files::Append(folder_ / kJournal, Format("change {0} {1}\n", userId, Crypto::ToBase64(fileBytes)));
}

void Ledger::Tear(int userId, int flow) { Files::Append(folder_ / kJournal, Format("torn {0} {1}\n", userId, flow)); }

std::vector<Ledger::Change> Ledger::Changes() const {
  std::vector<Change> changes;
  // The same file is seen again by the run after a kill.
  std::map<std::tuple<int, int, int, std::string>, size_t> seen;
  std::map<std::pair<int, int>, size_t> lastOfFlow;
  std::istringstream journal(Files::Read(folder_ / kJournal));
  for (std::string line; std::getline(journal, line);) {
    std::istringstream fields(line);
    std::string kind;
    int userId = 0;
    fields >> kind >> userId;
    if (kind == "torn") {
      int flow = 0;
      fields >> flow;
      // Throws if no change of this flow came before, so Note must precede Tear.
      changes.at(lastOfFlow.at({userId, flow})).torn = true;
    } else if (kind == "change") {
      std::string base64;
      fields >> base64;
      const auto [flow, command, body, typeName] = OutboxMessage::FromBytes(Crypto::FromBase64(base64).value());
      // The map holds positions in the result: files A, B, A give 0, 1, 0 and two changes.
      const auto [entry, isNew] = seen.try_emplace({userId, flow, command, body}, changes.size());
      if (isNew) changes.push_back({userId, flow, command, body});
      // Written whole once more, after it had been torn.
      changes[entry->second].torn = false;
      lastOfFlow[{userId, flow}] = entry->second;
    }
  }
  return changes;
}

void Ledger::NoteHealth(const Health& health) {
  Files::Append(folder_ / kJournal, Format("health {0} {1} {2}\n", health.nodes, health.megabytes, health.objects));
}

std::vector<Ledger::Health> Ledger::Healths() const {
  std::vector<Health> healths;
  std::istringstream journal(Files::Read(folder_ / kJournal));
  for (std::string line; std::getline(journal, line);) {
    Health health;
    // Lines of other kinds fail on the literal word, so fewer than three numbers are read.
    if (std::sscanf(line.c_str(), "health %d %d %d", &health.nodes, &health.megabytes, &health.objects) == 3) {
      healths.push_back(health);
    }
  }
  return healths;
}

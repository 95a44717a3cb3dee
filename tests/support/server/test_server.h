// The real server on a test's virtual clock, with its controls. They work in the test and in a journey's scripts alike.
// A control that the server refuses throws.
#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "cmd.pb.h"
#include "net/local_server.h"
#include "platform/descriptor.h"
#include "platform/files.h"
#include "schema/records.h"
#include "server.pb.h"
#include "support/backend.h"
#include "support/server/account.h"

class TestServer;

/// One account on the server. It can act without a client, which makes it a cheap second player.
class TestUser {
 public:
  struct Answer {
    int code = 0;
    std::string body;
  };

  TestUser(TestServer& server, int id, std::string token = {}) : server_(&server), id_(id), token_(std::move(token)) {}

  int Id() const { return id_; }
  TestServer& Server() const { return *server_; }
  /// Known only for an account that the test has made.
  const std::string& Token() const { return token_; }

  /// What the server has stored. `Login` gives it as brought up to date for a client.
  SavedGame Saved() const { return Read<SavedGame>(); }
  SavedGame Login() const { return Ask<SavedGame>(cmd::GetGameInfo); }
  template <class Record>
  Record Read() const;
  /// Changes what the server has stored, and no more: whatever the server changes meanwhile, as with a change of the
  /// game's that arrives, is kept, and `change` then runs again on the record as it stands.
  template <class Record = SavedGame, class Change>
  void Edit(Change change) const;

  /// Runs a command as this user, and gives the reply code.
  int Try(int command, const Schema::Record& message = data::NullData()) const { return Run(command, message).code; }
  /// Runs a command that must succeed, and gives its reply.
  template <class Reply = data::NullData>
  Reply Ask(int command, const Schema::Record& message = data::NullData()) const {
    return Schema::Parse<Reply>(Succeed(command, message)).value();
  }

  /// Sends this user's client a push.
  void Push(int command, const Schema::Record& message, int code = 0) const;
  void Ban(network::Status code = network::StatusCheatBan) const;
  /// The last match that the server handed out to this user for a raid, a revenge or a friendly match, as his client
  /// keeps it to lay the battle: the command that asked for it and its reply. None before the first.
  std::optional<std::pair<int, std::string>> HandedOutMatch() const;
  /// The next login finds that another device has played meanwhile.
  void UseOtherDevice() const { Control("other-device"); }
  void ExpireTokens() const { Control("expire-tokens"); }
  Json Control(const std::string& name, Json arguments = {}) const;

 private:
  Answer Run(int command, const Schema::Record& message) const;
  std::string Succeed(int command, const Schema::Record& message) const;

  TestServer* server_;
  int id_;
  std::string token_;
};

/// Makes two players friends with the game's own requests: one applies, the other agrees.
void Befriend(const TestUser& one, const TestUser& other);

class TestServer : public Backend {
 public:
  static constexpr int kEveryCommand = 0;
  /// In place of a command: the messages of the outbox, whatever their commands.
  static constexpr int kOutboxMessages = -1;
  static constexpr int kAlways = INT32_MAX;

  /// Whether it writes out whole, beside its parts, each record that it saves in parts, to fail a request where the two
  /// differ, as a test's servers do unless told otherwise.
  enum class StoreChecks { kOn, kOff };

  /// Reads its tables and seeds from `assets` when that is given; `settings` are more switches of the server, such as
  /// its limits: {"--accounts-per-address", "3"}. A test of what many requests cost the server beside an attack, rather
  /// than of what they store, turns the store's checks off: a saved game written out whole at each heartbeat made such
  /// a test, in the sanitizers' build and on a busy machine, take minutes.
  explicit TestServer(Files::Path assets = {}, CommandLine settings = {}, StoreChecks checks = StoreChecks::kOn);
  /// The servers started after this log to that file, which it empties, rather than to the standard error.
  static void LogAllTo(const Files::Path& file);
  /// The servers started after this no longer write out whole, beside its parts, each record that they save in parts to
  /// fail a request where the two differ, as a test's do: for measuring what the server costs.
  static void SkipStoreChecks();

  std::string Address() const override { return process_->Address(); }
  void Advance(std::chrono::nanoseconds duration) override;
  bool CatchUp() override;
  void AwaitClientGone() override;
  /// Holds "resources", which it serves, and "logs", which it receives.
  Files::Path DataFolder() const { return folder_ / "data"; }
  /// Kills it and starts it again, on other ports. Not in a script.
  void Restart();
  /// Kills it and leaves its data folder as it was, to be looked at or changed before `Restart`.
  void Kill();
  /// As `Restart`, on a copy of a data folder that another server left.
  void Restart(const Files::Path& storedData);
  /// Seeds the server's chance, which otherwise follows the time at which it started.
  void Reseed(uint64_t seed) { Control("seed", Json::Object{{"seed", static_cast<int64_t>(seed)}}); }

  TestUser AddUser(const Account& account = Account::PastTutorial());
  /// The account made last, such as that of a guest who has just signed in.
  TestUser NewestUser();

  /// A stored record, by the key that the server gives it.
  template <class Record>
  Record Read(const std::string& key) {
    return Schema::Parse<Record>(ReadBytes(Record::descriptor()->full_name(), key)).value();
  }
  void Write(const std::string& key, const Schema::Record& record);
  /// As `TestUser::Edit`, for a record of any key.
  template <class Record, class Change>
  void Edit(const std::string& key, Change change);
  /// Runs before each edit. In a journey's client it lets every request that the game has sent reach the server and be
  /// answered, so that an edit comes after the game's changes, as it would between two frames of the player's.
  std::function<void()> beforeEdit;

  /// The requests of a command that have come over a socket, oldest first.
  template <class Record = data::NullData>
  std::vector<Record> Received(int command) {
    std::vector<Record> records;
    for (const std::string& body : ReceivedBytes(command)) records.push_back(Schema::Parse<Record>(body).value());
    return records;
  }

  // What happens to the next requests of a command.

  void Reject(int command, network::Status code, int times = 1) { PlanFault("reject", command, times, code); }
  /// They are applied, but their replies wait for `Release`.
  void Withhold(int command, int times = 1) { PlanFault("withhold", command, times); }
  /// They are neither applied nor answered.
  void Ignore(int command, int times = 1) { PlanFault("ignore", command, times); }
  /// Ends all three, and sends what was withheld.
  void Release() { Control("release"); }

  /// Closes everybody's connections to that socket, or only those of the user that an id names.
  void DropGameSocket(int userId = 0) { DropSocket("game", userId); }
  void DropChatSocket(int userId = 0) { DropSocket("chat", userId); }
  /// Web requests and downloads whose path holds the text fail with status 503.
  void FailWeb(const std::string& pathPart, int times = 1);
  /// Lays these members over the "data" of the version answer: `R"({"version": {"update_type": 2}})"`.
  void SetVersionAnswer(std::string_view json) { Control("version", Json::Parse(json)); }
  /// Pairs of title and content. A test starts with none.
  void SetAnnouncements(const std::vector<std::pair<std::string, std::string>>& announcements);
  /// In the version answer and as a push.
  void AnnounceEmergency(const std::string& content, std::chrono::seconds startsIn = {});
  void WithdrawEmergency() { Control("emergency"); }

  /// Any control; gives the "data" of its answer.
  Json Control(const std::string& name, const Json& arguments = {});
  /// A web call: POST when there is a body. Gives the whole answer.
  Json CallWeb(const std::string& path, std::optional<std::string> body = {}, const std::string& token = {});
  /// Tells the server the virtual time, as `Advance` does and every call above does first. Any thread may call it.
  void PublishTime();

  /// Kept by each request of a user that the server answers with a match, for `TestUser::HandedOutMatch`.
  void KeepHandedOutMatch(int userId, int command, const std::string& reply);
  std::optional<std::pair<int, std::string>> HandedOutMatch(int userId) const;

 private:
  void Start();
  void PlanFault(const std::string& kind, int command, int times, int code = 0);
  void DropSocket(const std::string& service, int userId);
  std::string ReadBytes(const std::string& type, const std::string& key);
  /// Writes only while the server holds what `was` says, the bytes read of the record; tells whether it wrote.
  bool WriteOver(const std::string& key, const std::string& was, const Schema::Record& record);
  std::vector<std::string> ReceivedBytes(int command);

  /// By the client's port: the bytes from the client and those to it.
  using Traffic = std::map<int, std::pair<uint64_t, uint64_t>>;

  Files::TempFolder folder_;
  Files::Path assets_;
  CommandLine settings_;
  StoreChecks checks_;
  /// Written in place, where the server reads it: a client's process forked from the test's holds it too.
  Descriptor clockFile_;
  std::mutex clockMutex_;
  std::optional<LocalServer> process_;
  /// What both sides agreed on when last asked, and in which second; nothing once a control has run.
  std::optional<std::pair<Traffic, int64_t>> settled_;
  /// By user: the command and the reply. Several threads of a test may ask at once.
  mutable std::mutex handedOutMutex_;
  std::map<int, std::pair<int, std::string>> handedOut_;
};

template <class Record>
Record TestUser::Read() const {
  return server_->Read<Record>(std::to_string(id_));
}

template <class Record, class Change>
void TestUser::Edit(Change change) const {
  server_->Edit<Record>(std::to_string(id_), change);
}

template <class Record, class Change>
void TestServer::Edit(const std::string& key, Change change) {
  if (beforeEdit) beforeEdit();
  // A read and a write are two requests, and the server may serve another between them.
  while (true) {
    const std::string was = ReadBytes(Record::descriptor()->full_name(), key);
    Record record = Schema::Parse<Record>(was).value();
    change(record);
    if (WriteOver(key, was, record)) return;
  }
}

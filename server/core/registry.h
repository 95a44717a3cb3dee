// What the features have registered, as the core of the server sees it.
#pragma once

#include <map>
#include <vector>

#include "server/feature.h"

/// What one client may cost the others: the server's settings. A count of accounts or a size of logs of 0 stands for no
/// limit.
struct Limits {
  size_t connectionBytes = 16 << 20;  ///< What a game or chat connection may hold in memory.
  int accountsPerDevice = 10;         ///< New accounts that a device may make in a day.
  int accountsPerAddress = 50;        ///< The same for an IP address, which a household shares.
  size_t logFileBytes = 8 << 20;      ///< One uploaded log archive.
  size_t logQuotaBytes = 64 << 20;    ///< All the log archives that a player has uploaded.
  size_t logDiskBytes = 1ULL << 30;   ///< All the log archives of all players.
  int webRequestSeconds = 10;         ///< Before a web request has come whole, and a second more for each 4 KiB.
  int loginSeconds = 60;              ///< That a game or chat connection may stay silent before it has signed in.
  int connectionsPerAddress = 200;    ///< Game and chat connections that one IP address may hold open at once.
  int webConnectionsPerAddress = 32;  ///< Web connections that one IP address may hold open at once.
  int webConnections = 1024;          ///< Web connections open at once, of all addresses.
  size_t webBytes = 64 << 20;         ///< What all web requests may hold at once while they come and are served.
  int frameSeconds = 30;              ///< In which a game or chat frame must come whole once it has begun.
  int signInSeconds = 300;            ///< In which a game or chat connection must sign in, whatever else it sends.
  int connections = 4000;             ///< Game and chat connections that the server holds open at once.
  int unsignedConnections = 500;      ///< Of those, the connections that have not signed in.
  size_t clientBytes = 256 << 20;     ///< What all game and chat connections together may hold in memory.
  int accountsPerMinute = 30;         ///< New accounts that the whole server makes in a minute, shared by addresses.
  int accounts = 50000;               ///< Accounts that the server holds, never removed: some 80 KB of disk each.
  size_t storeLogBytes = 64 << 20;    ///< The store's log, beyond which it is written back and cut.
  size_t storeCacheBytes = 32 << 20;  ///< Parsed records kept between requests, some 1.4 MB for a saved game.
  size_t indexCacheBytes = 8 << 20;   ///< What the store's indexes hold for keys asked for, some 500 B a card.
  int applicationsPerPlayer = 50;     ///< Friend applications that wait for one player: his friend list's cap.
  int applicationsPerGuild = 30;      ///< Applications that wait for one guild: its member limit.
  int chatBurst = 10;                 ///< Lines that a player may send at once in one channel of chat.
  int privateLinesPerMinute = 60;     ///< The pace of a player's private lines; the others keep the client's.
};

struct Registry {
  bool developer = false;
  Limits limits;
  std::map<int, detail::CommandHandler> commands;
  /// The kind of message of each command that has one.
  std::map<int, const google::protobuf::Descriptor*> requests;
  std::vector<UserHook> newUser, loginData, levelUp, offline, chatOffline;
  std::vector<std::pair<std::string, std::function<void()>>> newWorld;  ///< With the name of the feature.
  std::vector<std::function<void()>> start;
  std::vector<std::function<void()>> tick;

  static Registry& Get();
  /// Throws when two features claim one command.
  static void SetUpFeatures();
};

struct Answer {
  int code = network::StatusSuccess;
  std::string body;
  /// The command answers later, through `AnswerLater`; the code and the body mean nothing.
  bool later = false;
  std::string refusal;  ///< Why it was refused, when it was.
};

/// Where the replies of the commands that run meanwhile go when they answer later; an empty one refuses them.
class LaterAnswers {
 public:
  explicit LaterAnswers(std::function<LaterAnswer()> makeAnswer);
  ~LaterAnswers();
  LaterAnswers(const LaterAnswers&) = delete;

 private:
  std::function<LaterAnswer()> previous_;
};

/// Runs the work as one transaction. A refusal becomes its code, and is logged unless the caller logs it; any other
/// exception is logged and becomes a failure.
Answer Attempt(const std::function<std::string()>& work, bool logRefusal = true);
/// Runs the command's handler, inside `Attempt`. Refuses a command that has none.
std::string RunCommand(User& user, int command, const std::string& body);
/// Runs the tick hooks, unless they have run in this second.
void Tick();

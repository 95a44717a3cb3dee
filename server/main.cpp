// The stand-in for the game, chat, web and resource servers.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "base/clock.h"
#include "base/debug.h"
#include "base/random.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/heap.h"
#include "platform/process.h"
#include "platform/tcp.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"
#include "server/core/server_log.h"
#include "server/core/store.h"

using namespace std::chrono_literals;

namespace {

struct Options {
  std::string dataFolder = Folders::DefaultData() / "server";
  std::string address = "127.0.0.1";
  int webPort = 8750;
  int gamePort = 0;
  int chatPort = 0;
  int utcOffset = Clock::LocalUtcOffset(Clock::UnixMs());
  std::string clockFile;
  std::string logFile;
  size_t logRotateBytes = 16 << 20;
  bool verbose = false;
  bool checkStoreParts = false;
};

volatile std::sig_atomic_t stopping = 0;

void Describe(CLI::App& parser, Options& options) {
  const CLI::Range ports(0, UINT16_MAX);
  parser.option_defaults()->always_capture_default();
  parser.add_option("--data-dir", options.dataFolder, "Where accounts, uploaded logs and resources are kept");
  parser.add_option("--listen", options.address, "The IP address to listen on");
  parser.add_option("--port", options.webPort, "The web port, which clients are given; 0 picks one")->check(ports);
  parser.add_option("--game-port", options.gamePort, "0 picks one")->check(ports);
  parser.add_option("--chat-port", options.chatPort, "0 picks one")->check(ports);
  parser.add_option_function<std::string>(
      "--assets", [](const std::string& folder) { Folders::SetAssets(folder); },
      "The tables and map seeds, if not those beside the program");
  parser.add_option("--utc-offset", options.utcOffset, "The zone in which days end, in seconds east of UTC");
  parser.add_flag("--verbose", options.verbose,
                  "Log the refusals of requests too, once a minute for each address and kind");
  parser.add_option("--log-file", options.logFile, "Append the log to this file rather than print it");
  parser
      .add_option("--log-rotate-bytes", options.logRotateBytes,
                  "How large the log file may grow before it is moved aside to FILE.1, in place of the one before")
      ->check(CLI::Range(size_t{1} << 12, size_t{1} << 40));
  Limits& limits = Registry::Get().limits;
  const CLI::Range counts(0, INT32_MAX);
  parser
      .add_option("--connection-bytes", limits.connectionBytes,
                  "What a game or chat connection may hold in memory before it is cut off")
      ->check(CLI::Range(size_t{1} << 16, size_t{1} << 30));
  parser.add_option("--accounts-per-device", limits.accountsPerDevice, "New accounts that a device may make a day")
      ->check(counts);
  parser
      .add_option("--accounts-per-address", limits.accountsPerAddress, "New accounts that an IP address may make a day")
      ->check(counts);
  parser.add_option("--log-file-bytes", limits.logFileBytes, "The largest log archive that a player may upload");
  parser.add_option("--log-quota-bytes", limits.logQuotaBytes, "What a player's uploaded log archives may take");
  parser.add_option("--log-disk-bytes", limits.logDiskBytes, "What the uploaded log archives of all players may take");
  parser
      .add_option("--web-request-seconds", limits.webRequestSeconds,
                  "The time in which a web request must come, and a second more for each 4 KiB of its body")
      ->check(CLI::Range(1, 3600));
  parser
      .add_option("--login-seconds", limits.loginSeconds,
                  "How long a game or chat connection that has not signed in may send nothing before it is cut off")
      ->check(CLI::Range(1, 3600));
  parser
      .add_option("--connections-per-address", limits.connectionsPerAddress,
                  "Game and chat connections that an IP address may hold open at once")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--web-connections-per-address", limits.webConnectionsPerAddress,
                  "Web connections that an IP address may hold open at once; more are closed")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--frame-seconds", limits.frameSeconds,
                  "How long a game or chat frame may take to come whole once it has begun")
      ->check(CLI::Range(1, 3600));
  parser
      .add_option("--sign-in-seconds", limits.signInSeconds,
                  "How long a game or chat connection may stay open without signing in, whatever it sends")
      ->check(CLI::Range(1, 24 * 3600));
  parser
      .add_option("--connections", limits.connections, "Game and chat connections that the server holds open at once")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--unsigned-connections", limits.unsignedConnections,
                  "Game and chat connections that have not signed in; the oldest of the address with most goes")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--client-bytes", limits.clientBytes,
                  "What all game and chat connections together may hold in memory; the one that holds most is cut off")
      ->check(CLI::Range(size_t{1} << 16, size_t{1} << 40));
  parser.add_option("--accounts-per-minute", limits.accountsPerMinute, "New accounts that the server makes a minute")
      ->check(counts);
  parser
      .add_option("--accounts", limits.accounts,
                  "Accounts that the server holds, beyond which sign-ups are refused: some 80 KB of disk each")
      ->check(counts);
  parser.add_option("--web-connections", limits.webConnections, "Web connections open at once; more are closed")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--web-bytes", limits.webBytes,
                  "What all web requests may hold in memory at once, a quarter of it those of one IP address")
      ->check(CLI::Range(size_t{1} << 20, size_t{1} << 32));
  parser
      .add_option("--store-log-bytes", limits.storeLogBytes,
                  "How large the store's log may grow before it is written back into the database and cut")
      ->check(CLI::Range(size_t{1} << 16, size_t{1} << 40));
  parser
      .add_option("--store-cache-bytes", limits.storeCacheBytes,
                  "What the parsed records that the store keeps between requests may hold in memory")
      ->check(CLI::Range(size_t{0}, size_t{1} << 40));
  parser
      .add_option("--store-index-cache-bytes", limits.indexCacheBytes,
                  "What the values that the store's indexes hold for the keys asked for may hold in memory")
      ->check(CLI::Range(size_t{0}, size_t{1} << 40));
  parser
      .add_option("--applications-per-player", limits.applicationsPerPlayer,
                  "Friend applications that may wait for one player's answer")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--applications-per-guild", limits.applicationsPerGuild,
                  "Applications that may wait for one guild's answer")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--chat-burst", limits.chatBurst,
                  "Chat lines that a player may send at once in one channel, before its pace holds him back")
      ->check(CLI::Range(1, INT32_MAX));
  parser
      .add_option("--private-lines-per-minute", limits.privateLinesPerMinute,
                  "The pace of a player's private lines; the other channels keep the cooling that the client keeps")
      ->check(CLI::Range(1, INT32_MAX));
  auto* developer = parser.add_flag("--developer", Registry::Get().developer,
                                    "Offer debug commands and test controls, with which anybody can do anything");
  parser.add_option("--clock-file", options.clockFile, "Take the time from this file, and repeat all chance")
      ->needs(developer);
  parser
      .add_flag("--check-store-parts", options.checkStoreParts,
                "Write each record that is saved in parts out whole too, and stop the server, naming the record, where "
                "the two differ or a change beyond the parts handed out for it would be lost")
      ->needs(developer);
}

void LoadTables() {
  TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string& name) {
    return Files::Read(Folders::Assets() / "Table" / (name + (name == "versionInfo" ? ".txt" : ".json")));
  });
  TableDataMgr::Initialize();
}

/// Each connection takes a descriptor: the system's limit must leave room for all that the server holds, or it would
/// fail to accept the next over and over. Where the limit cannot be raised, the server holds fewer connections.
void AllowDescriptors() {
  constexpr long kOtherFiles = 256;  // the store, the listeners, uploaded logs; the web's connections beside
  int& connections = Registry::Get().limits.connections;
  const long others = kOtherFiles + Registry::Get().limits.webConnections;
  const long wanted = connections + others;
  const std::optional<long> open = Process::AllowOpenFiles(wanted);
  if (!open || *open >= wanted) return;
  connections = static_cast<int>(*open > 2 * others ? *open - others : *open / 2);
  Debug::LogW(Format("The system allows {0} files open: the server holds {1} connections", *open, connections),
              "Server");
}

/// The system's allocator raises the length from which a block is mapped on its own each time such a block is freed,
/// after which long bodies and frames stay in the heaps of the threads that read them. At its first value, each is
/// mapped apart and goes back to the system as soon as it is freed.
void GiveLongBlocksBack() {
  constexpr size_t kMappedFrom = 128 << 10;
  Heap::MapBlocksApartFrom(kMappedFrom);
}

void Start(const Options& options) {
  if (!options.logFile.empty()) ServerLog::WriteTo(options.logFile, options.logRotateBytes);
  ServerLog::TakeLibraryLines();
  if (options.verbose) Debug::SetConsoleSeverity(Debug::Severity::Info);
  AllowDescriptors();
  GiveLongBlocksBack();
  ServerTime::SetUtcOffset(options.utcOffset);
  ServerTime::FollowFile(options.clockFile);
  ServerTime::Refresh();
  Random::Seed(ServerTime::NowMs());
  LoadTables();
  Folders::SetData(options.dataFolder);
  Store::Open(Folders::Data() / "world.db", Registry::Get().limits.storeLogBytes,
              Registry::Get().limits.storeCacheBytes, Registry::Get().limits.indexCacheBytes);
  // A change that the store would lose fails its request, which the log names with the field, and stops a test server
  // at once, whatever would have caught the failure, so that its tests fail. From before the features set up, so that
  // what a new world seeds as it starts is proved as the requests are.
  std::function<void(const std::string&)> stop;
  if (options.checkStoreParts) {
    stop = [](const std::string& what) {
      Debug::LogE(what, "Store");
      std::abort();
    };
  }
  Store::CheckParts(options.checkStoreParts, std::move(stop));
  Registry::SetUpFeatures();
  Gateway::Listen(Gateway::Service::Game, options.address, options.gamePort);
  Gateway::Listen(Gateway::Service::Chat, options.address, options.chatPort);
  Web::Listen(options.address, options.webPort, std::chrono::seconds(Registry::Get().limits.webRequestSeconds));
}

/// Gives what the heap has freed back to the system once much has been freed, as after connections that held long
/// frames or many unread replies are cut off, requests with long bodies are done, or many players have left, so that
/// the server does not stay at its peak after an attack or a crowd. The heap keeps what it frees for itself otherwise:
/// after a thousand players had left, most of what they had held. What the connections, the web's requests and the
/// records of the players at play hold is counted as they come and go, whereas asking the heap what it keeps walks all
/// its free blocks, which with the parsed records of a thousand players held the server's thread tens of milliseconds
/// each time. Giving back walks them too, some 20 ms with a thousand players' records, so it comes at most once every
/// `kReturnEvery`: connections that hold much and go, or players who sign in and out, again and again, would otherwise
/// have every other player wait for it each second.
void ReturnFreedMemory() {
  constexpr size_t kWorthReturning = 16 << 20;
  constexpr auto kReturnEvery = 10s;
  static size_t mostSinceReturn = 0;
  static auto lastLook = std::chrono::steady_clock::time_point();
  static auto lastReturn = std::chrono::steady_clock::time_point();
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook < 1s) return;
  lastLook = now;
  const Gateway::Held connections = Gateway::TakeHeld();
  const Web::Held requests = Web::TakeHeld();
  const size_t players = Store::KeptBytes();
  const size_t held = connections.now + requests.now + players;
  mostSinceReturn = std::max(mostSinceReturn, connections.most + requests.most + players);
  if (mostSinceReturn < held + kWorthReturning || now - lastReturn < kReturnEvery) return;
  Heap::GiveBack();
  lastReturn = now;
  mostSinceReturn = held;
}

void Run(const Options& options) {
  const struct Closer {
    ~Closer() {
      Web::Close();
      Gateway::Close();
      Store::Close();
    }
  } closer;
  Start(options);
  // Whoever started the server reads this line, and no more.
  fmt::print("Listening on http://{}:{}\n", options.address, Web::Port());
  std::fflush(stdout);
  while (!stopping) {
    Tcp::Poll(50ms);
    Gateway::RunChore([&] {
      Gateway::Sweep();
      ServerLog::Sweep();
      if (options.clockFile.empty()) Tick();  // Otherwise the test says when.
      ReturnFreedMemory();
    });
  }
}

}  // namespace

int main(int argc, char** argv) try {
  std::signal(SIGPIPE, SIG_IGN);
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { stopping = 1; });
  Options options;
  CLI::App parser("The server of Vuzi's Isle.", "vuzi-server");
  Describe(parser, options);
  CLI11_PARSE(parser, argc, argv);
  Run(options);
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  fmt::print(stderr, "vuzi-server: {}\n", failure.what());
  return EXIT_FAILURE;
}

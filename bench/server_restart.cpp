// A server started again with a thousand players' saved games in its world, none of them read yet, who all sign in at
// once, as they do when it comes back: how long another player's heartbeats and web login wait meanwhile.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "base/strings.h"
#include "figures.h"
#include "net/codec/msg_tool.h"
#include "platform/http.h"
#include "server_players.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

constexpr int kPlayers = 1000;
/// All at once, each from an address of his own, as players come back to a server started again.
constexpr int kSigners = kPlayers;
constexpr int kPlayersPerAddress = 1;
constexpr auto kLoginPause = std::chrono::milliseconds(100);
/// How long the honest player has played when the others come: a player's requests wait in the round for up to 0.1 s
/// after his sign-in, as everybody's do, and his heartbeats are those of a player who has signed in only after that.
constexpr auto kPlayedBefore = std::chrono::milliseconds(300);

/// A game connection from that address, signed in as the player, that asks for its save index and then the login data
/// as the client does next, each once the one before is answered (its outbox is empty), and closes.
void SignIn(const std::string& source, const std::string& at, const TestUser& user) {
  const int socket = ConnectAt(source, at);
  MsgTool codec;
  const auto ask = [&](int command, int flow, const Schema::Record& request) {
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), request.SerializeAsString());
    if (::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
      throw std::runtime_error("the game socket closed");
    }
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    for (std::string bytes(1 << 16, '\0');;) {
      const size_t read = Receive(socket, bytes, "a sign-in's socket", until);
      for (const MsgData& reply : codec.Decode({bytes.data(), read})) {
        if (reply.flow != flow) continue;
        if (reply.responseCode != 0) throw std::runtime_error(fmt::format("refused with {}", reply.responseCode));
        return;
      }
    }
  };
  network::TokenLoginEvent login;
  login.set_userid(user.Id());
  login.set_token(user.Token());
  login.set_equipmentidentity("restart " + std::to_string(user.Id()));
  try {
    ask(cmd::TokenLoginRequest, 1, login);
    ask(cmd::GetSaveIndex, 3, data::NullData());
    ask(cmd::GetGameInfo, 5, data::NullData());
  } catch (...) {
    ::close(socket);
    throw;
  }
  ::close(socket);
}

double WebLoginMs(const TestServer& server, const std::string& form) {
  const HttpRequest request{
      server.Address() + "/api/v1/auth/login", "POST", {{"Content-Type", "application/json"}}, form};
  HttpResponse answer;
  const double took = MillisecondsOf([&] { answer = Http::Fetch(request); });
  if (!answer.Ok()) throw std::runtime_error("the server failed a web login: " + answer.error);
  return took;
}

}  // namespace

void MeasureRestart() {
  TestServer server;
  const TestUser honest = server.AddUser();
  std::vector<TestUser> players;
  // Past the tutorial, with the camp that it leaves.
  for (int player = 0; player < kPlayers; ++player) players.push_back(server.AddUser(Account::PastTutorial()));
  Json form = Json::Object{{"user_id", 0}, {"equipment_identity", "bench restart"}, {"nickname", "Ann"}};
  form.Set("user_id", server.CallWeb("/api/v1/auth/login", form.Dump())["data"]["user_id"].AsInt());
  server.Restart();
  const std::string at = AddressOf(server, "game_address");
  Heartbeats heartbeats(server, honest);
  std::this_thread::sleep_for(kPlayedBefore);
  heartbeats.TakeWaits();
  TakeServerTurns(server);
  std::atomic<bool> failed = false;
  std::vector<double> logins;
  GroupThread web([&](const std::stop_token& stop) {
    for (const std::string body = form.Dump(); !stop.stop_requested(); std::this_thread::sleep_for(kLoginPause)) {
      logins.push_back(WebLoginMs(server, body));
    }
  });
  const double signingIn = MillisecondsOf([&] {
    std::vector<GroupThread> signers;
    for (int signer = 0; signer < kSigners; ++signer) {
      signers.emplace_back([&, signer] {
        try {
          for (int player = signer; player < kPlayers; player += kSigners) {
            const int place = player / kPlayersPerAddress;
            SignIn(fmt::format("127.6.{}.{}", 1 + place / 250, 1 + place % 250), at, players[player]);
          }
        } catch (const std::exception& error) {
          fmt::print(stderr, "bench: a sign-in after the restart failed: {}\n", error.what());
          failed = true;
        }
      });
    }
    JoinAll(signers);
  });
  web.Stop();
  web.Join();
  if (failed) throw std::runtime_error("the players could not sign in after the restart");
  const std::vector<double> waits = heartbeats.TakeWaits();
  Report("server_restart_sign_ins_s", signingIn / 1000);
  Report("server_restart_heartbeat_wait_p99_ms", Percentile(waits, 0.99));
  Report("server_restart_heartbeat_wait_max_ms", Percentile(waits, 1));
  Report("server_restart_login_max_ms", Percentile(logins, 1));
  // What the server's thread spent at once meanwhile, in the time that it ran.
  const ServerTurns turns = TakeServerTurns(server);
  Report("server_restart_longest_turn_ms", turns.longestMs);
  Report("server_restart_longest_turn_command", CommandName(turns.longestCommand));
  Report("server_restart_longest_chore_ms", turns.longestChoreMs);
  Report("server_restart_most_turns_waited_by_new", turns.mostWaitedByNew);
  Report("server_restart_reply_written_p99_ms", turns.replyWrittenP99Ms);
  Report("server_restart_reply_written_max_ms", turns.replyWrittenMostMs);
}

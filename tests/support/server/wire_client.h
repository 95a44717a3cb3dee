// A player who has no client but speaks on the server's sockets, as a hostile client would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/codec/msg_tool.h"
#include "support/server/test_server.h"

/// A user on the game or the chat socket, from a loopback address of the test's choice, signed in. He waits for each
/// reply, and counts the pushes that come meanwhile.
class WireClient {
 public:
  WireClient(TestServer& server, const TestUser& user, const std::string& service = "game_address",
             const std::string& from = "127.0.0.1");
  /// On the chat socket, signed in with what the login says beside the user's id and token, such as his country.
  WireClient(TestServer& server, const TestUser& user, network::ChatLoginEvent login,
             const std::string& from = "127.0.0.1");
  WireClient(const WireClient&) = delete;
  ~WireClient();

  /// The reply's code, and its body into `body`; throws when the connection closes first.
  int Ask(int command, const Schema::Record& request = data::NullData(), std::string* body = nullptr);
  template <class Reply>
  Reply Ask(int command, const Schema::Record& request = data::NullData()) {
    std::string body;
    if (const int code = Ask(command, request, &body); code != 0) {
      throw std::runtime_error("the server refused the command with " + std::to_string(code));
    }
    return Schema::Parse<Reply>(body).value();
  }
  /// The bytes of a message as they are sent.
  int AskBytes(int command, const std::string& body, std::string* reply = nullptr);

  int Pushes(int command) const;
  /// The bodies' bytes of the pushes of a command that came.
  int64_t PushedBytes(int command) const;
  /// From now on keeps the bodies of that command's pushes, which `TakePushes` gives, those kept since the last take.
  void KeepPushes(int command);
  std::vector<std::string> TakePushes(int command);
  /// The body of the last push of a command that came; empty if none has.
  std::string LastPush(int command) const;

 private:
  void Connect(TestServer& server, const std::string& service, const std::string& from);

  TestServer* server_;
  int userId_;
  int socket_ = -1;
  int nextFlow_ = 1;
  MsgTool codec_;
  std::map<int, int> pushes_;
  std::map<int, int64_t> pushedBytes_;
  std::map<int, std::vector<std::string>> kept_;
  std::map<int, std::string> lastPushes_;
};

// All that a file of handlers needs; see docs/server.md.
//
//   network::RenameResponse Rename(User& user, const network::RenameEvent& event) {
//     Require(!event.name().empty(), network::StatusEmptyNickName);
//     user.Spend(data::VariableDiamond, ConstValue(GameConst::kRenamePrice));
//     ...
//   }
//
//   SERVER_FEATURE(Names) { OnCommand(cmd::Rename, Rename); }
//
// Every handler and hook runs on the one thread of the server, inside a transaction: when it returns, all that it has
// changed is saved and its pushes leave; when it refuses or throws, nothing has happened.
#pragma once

#include <functional>
#include <string>

#include "base/json.h"
#include "cmd.pb.h"
#include "server.pb.h"
#include "server/core/refusal.h"
#include "server/core/server_time.h"
#include "server/core/store.h"
#include "server/core/user.h"
#include "server/core/web.h"
#include "tables/table_data_mgr.h"

namespace detail {

/// From a request's body to its reply's.
using CommandHandler = std::function<std::string(User& user, const std::string& body)>;

/// The request's kind is that of its message, or nothing for a command without one.
void AddCommand(int command, CommandHandler handler, const google::protobuf::Descriptor* request);
bool AddFeature(const char* name, void (*setUp)());

template <class Reply, class... Request>
CommandHandler WithRecords(std::function<Reply(User&, const Request&...)> handler) {
  return [handler](User& user, [[maybe_unused]] const std::string& body) -> std::string {
    if constexpr (std::is_void_v<Reply>) {
      handler(user, ParseOrRefuse<Request>(body)...);
      return {};
    } else if constexpr (std::is_same_v<std::decay_t<Reply>, std::string>) {
      return handler(user, ParseOrRefuse<Request>(body)...);
    } else {
      std::string reply = handler(user, ParseOrRefuse<Request>(body)...).SerializeAsString();
      Store::CountWrittenOut(reply.size());
      return reply;
    }
  };
}

template <class Reply, class... Request>
const google::protobuf::Descriptor* RequestOf(const std::function<Reply(User&, const Request&...)>&) {
  if constexpr (sizeof...(Request) == 0) {
    return nullptr;
  } else {
    return (Request::descriptor(), ...);
  }
}

}  // namespace detail

/// Opens the function in which a file registers its handlers and hooks. Features are set up, and their hooks are
/// called, in the order of their names.
#define SERVER_FEATURE(Name)                                                 \
  static void SetUp##Name();                                                 \
  static const bool k##Name##Added = detail::AddFeature(#Name, SetUp##Name); \
  static void SetUp##Name()

/// The handler is `Reply(User&, const Request&)`; the reply may be void, or its bytes already, and the request may be
/// left out.
template <class Handler>
void OnCommand(int command, Handler handler) {
  const std::function function(handler);
  detail::AddCommand(command, detail::WithRecords(function), detail::RequestOf(function));
}

/// Whether the server runs with the developer switch. Debug commands are registered only then.
bool IsDeveloperServer();

/// Answers the running command with this code, and still keeps its changes and sends its reply.
void AnswerWith(network::Status code);

/// Sends the reply of a command that answers later: a code and the reply's bytes. Call it once, on the server's thread.
using LaterAnswer = std::function<void(int code, const std::string& body)>;
/// The running command is answered later, by the function that this gives, and not when it returns: for work that must
/// not hold the server's thread, such as judging a battle. What the command itself returns, and its `AnswerWith`, count
/// for nothing. If the command refuses after all, its refusal is the answer and the function must not be called, so
/// hand it on in `Store::AfterCommit`. A connection that has closed meanwhile gets nothing.
LaterAnswer AnswerLater();

using UserHook = std::function<void(User&)>;

/// Fills in the feature's part of a starting state.
void OnNewUser(UserHook hook);
/// Brings the saved game up to date, just before it is sent as the login data.
void OnLoginData(UserHook hook);
/// Once for each level gained, after the level has changed.
void OnLevelUp(UserHook hook);
/// The user's game connection has ended.
void OnOffline(UserHook hook);
/// The user's chat connection has ended.
void OnChatOffline(UserHook hook);
/// Once for each feature and data folder: seeds what all players share, such as opponents.
void OnNewWorld(std::function<void()> hook);
/// At each start, after the new world's seeds and before the server listens: for seeds that a hook keeps its own note
/// of, so that a world stored before the hook came has them at its next start, and for what costs too much to be made
/// in a player's request.
void OnStart(std::function<void()> hook);
/// At most once a second. Prefer working things out from the clock when they are asked for.
void OnTick(std::function<void()> hook);

/// A control for tests, "POST /dev/NAME"; it exists only with the developer switch.
void OnControl(const std::string& name, std::function<Json(const Json& arguments)> handler);
/// A control that acts on the user of the member "userId".
void OnUserControl(const std::string& name, std::function<void(User&, const Json& arguments)> handler);

// The controls through which tests steer the server. Records travel as Base64 of their wire encoding.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>

#include "base/random.h"
#include "platform/crypto.h"
#include "platform/tcp.h"
#include "server/core/accounts.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"
#include "server/pvp/judges.h"

namespace {

using Gateway::Fault;

/// The chapter guides have higher ids, and are never stored.
constexpr int kLastStoredSection = 14;
constexpr int kSectionCompleted = -1;
constexpr size_t kRequestsKept = 4096;

/// In place of a command: every outbox message, which has an even flow.
constexpr int kOutboxMessages = -1;

/// Applies to the next `times` requests of a command, of any for command 0, or of the outbox.
struct PlannedFault {
  int command = 0;
  int times = 0;
  Fault fault;
  /// Of a stall: how long it holds the server's thread (none for 0) before the request is served as it comes, and the
  /// connections' times are looked at, as they are between turns: what the frames of a busy server wait behind.
  std::optional<std::chrono::milliseconds> stall;
};

std::vector<PlannedFault> plannedFaults;
/// The latest requests, the oldest at `nextRequest` once there are as many as are kept. Each new one is written over
/// the oldest, in the room that its bytes had, which holds a chat line at least: a copy, where keeping each in a place
/// of its own cost an allocation and a free of each request, some of the server's thread in a burst of lines. A room
/// far beyond what its request needs goes, so that a few long requests do not stay held.
std::vector<MsgData> requests;
size_t nextRequest = 0;
constexpr size_t kLeastRoomBytes = 512, kMostRoomBytes = 1 << 10;

void Keep(const MsgData& request, std::string_view body) {
  MsgData* kept = nullptr;
  if (requests.size() < kRequestsKept) {
    kept = &requests.emplace_back();
  } else {
    kept = &requests[nextRequest];
    nextRequest = (nextRequest + 1) % requests.size();
  }
  kept->cmd = request.cmd;
  kept->flow = request.flow;
  if (kept->data.capacity() > std::max(kMostRoomBytes, body.size())) kept->data = std::string();
  kept->data.reserve(std::max(kLeastRoomBytes, body.size()));
  kept->data.assign(body);
}

/// The outbox messages that each user's game has taken in, until a test collects them.
std::map<uint32_t, std::vector<MsgData>> appliedChanges;

std::string BytesOf(const Json& base64) { return Crypto::FromBase64(base64.AsString()).value(); }

Fault Inspect(const MsgData& request) {
  const bool secret = request.cmd == cmd::TokenLoginRequest || request.cmd == cmd::ChatLoginEvent;
  Keep(request, secret ? std::string_view() : std::string_view(request.data));
  for (PlannedFault& planned : plannedFaults) {
    const bool matches = planned.command == 0 || planned.command == request.cmd ||
                         (planned.command == kOutboxMessages && request.flow > 0 && request.flow % 2 == 0);
    if (planned.times <= 0 || !matches) continue;
    --planned.times;
    if (planned.stall) {
      std::this_thread::sleep_for(*planned.stall);
      Gateway::Sweep();
    }
    return planned.fault;
  }
  return {};
}

void OnFaultControl(const std::string& name, Fault::Kind kind) {
  OnControl(name, [kind](const Json& arguments) {
    const int code = kind == Fault::Kind::Reject ? arguments["code"].AsInt() : 0;
    plannedFaults.push_back({arguments["cmd"].AsInt(), arguments["times"].AsInt(), {kind, code}});
    return Json();
  });
}

Json Release(const Json&) {
  plannedFaults.clear();
  Gateway::ReleaseWithheld();
  return {};
}

Json ListRequests(const Json& arguments) {
  Json::Array bodies;
  for (size_t place = 0; place < requests.size(); ++place) {
    const MsgData& request = requests[(nextRequest + place) % requests.size()];
    if (request.cmd == arguments["cmd"].AsInt()) bodies.push_back(Crypto::ToBase64(request.data));
  }
  return bodies;
}

/// Gives the outbox messages that the user's game has taken in since the last call, oldest first, as [flow, command,
/// body], and forgets them.
Json TakeApplied(const Json& arguments) {
  Json::Array changes;
  for (const MsgData& change : std::exchange(appliedChanges[arguments["userId"].AsInt()], {})) {
    changes.push_back(Json::Array{change.flow, change.cmd, Crypto::ToBase64(change.data)});
  }
  return changes;
}

/// Runs the tick hooks and sends the pushes that wait, then tells what has gone through each connection: the client's
/// port, bytes from it, bytes to it; and whether a request that has been read is still to be answered, which the bytes
/// do not show: a judge works it out, or its frame waits for its connection's turn, since a connection is read on
/// ahead of the frames that it has sent.
WebAnswer Settle(const WebRequest&) {
  Tick();
  Gateway::SendPushesNow();
  Json::Array streams;
  for (const Tcp::Traffic& stream : Tcp::OpenTraffic()) {
    streams.push_back(Json::Array{stream.remotePort, int64_t(stream.received), int64_t(stream.sent)});
  }
  const Json data = Json::Object{{"streams", streams}, {"owed", Judges::Owed() || Gateway::FramesWait()}};
  return {Json(Json::Object{{"code", 0}, {"data", data}}).Dump()};
}

/// The last account that a device signed up for. The neighbours, rivals and guild members that the server makes up on
/// first need come later, but no device has ever been theirs.
Json NewestPlayer(const Json&) {
  const std::vector<User> users = Users::All();
  const auto newest = std::find_if(users.rbegin(), users.rend(), Accounts::HasLastDevice);
  return newest == users.rend() ? 0 : newest->Id();
}

Json CreateUser(const Json& arguments) {
  const User user = Users::Create(arguments["nickname"].AsString());
  return Json::Object{{"userId", user.Id()}, {"token", Accounts::IssueToken(user)}};
}

void CompleteTutorial(User& user, const Json&) {
  std::set<int> sections;
  for (const auto& step : TableDataMgr::GetAllTutorialTableData()) sections.insert(step->section);
  user.GameField<&data::GameData::mutable_tutorial>().Clear();
  for (const int id : sections) {
    if (id > kLastStoredSection) break;
    client::TutorialSection& section = *user.GameField<&data::GameData::mutable_tutorial>().add_data();
    section.set_id(id);
    section.set_progress(kSectionCompleted);
  }
}

void RaiseLevel(User& user, const Json& arguments) {
  const int level = arguments["level"].AsInt();
  Require(TableDataMgr::TryGetSingleRoleLevelTableData(level), network::StatusLevelError);
  while (user.Level() < level) {
    const int need = TableDataMgr::GetSingleRoleLevelTableData(user.Level())->needExp;
    user.Add(data::VariableExp, std::max(1, need - user.Amount(data::VariableExp)));
  }
}

void SetAmount(User& user, const Json& arguments) {
  const auto currency = static_cast<data::Variable>(arguments["currency"].AsInt());
  user.Add(currency, arguments["amount"].AsInt64() - user.Amount(currency));
}

/// The record of {"type", "key"}.
Schema::Record& StoredRecord(const Json& arguments) {
  using namespace google::protobuf;
  const Descriptor* type = DescriptorPool::generated_pool()->FindMessageTypeByName(arguments["type"].AsString());
  Require(type, network::StatusIdNotExist);
  return Store::RecordLike(*MessageFactory::generated_factory()->GetPrototype(type), arguments["key"].AsString());
}

/// With "was", the bytes that a test read of the record, it writes only if the record still holds what they do, and
/// tells whether it wrote: a test that changes a part of a record it has read then writes back no change that the
/// server has made meanwhile, such as the save index of a client's change that came between the read and the write.
Json WriteRecord(const Json& arguments) {
  Schema::Record& stored = StoredRecord(arguments);
  if (arguments.Contains("was")) {
    const std::unique_ptr<Schema::Record> read(stored.New());
    Require(Schema::ParseInto(*read, BytesOf(arguments["was"])), network::StatusProtoError);
    if (!google::protobuf::util::MessageDifferencer::Equals(*read, stored)) return Json::Object{{"written", false}};
  }
  Require(Schema::ParseInto(stored, BytesOf(arguments["body"])), network::StatusProtoError);
  return Json::Object{{"written", true}};
}

std::string ApiAnswer(const Answer& answer) {
  return Json(Json::Object{{"code", answer.code}, {"data", Crypto::ToBase64(answer.body)}}).Dump();
}

/// Runs a command for a user who has no connection. One that answers later is waited for on the web's worker, as a
/// client waits for its reply, while the server's thread serves on.
WebAnswer RunAsUser(const WebRequest& request) {
  const auto later = std::make_shared<std::promise<Answer>>();
  const LaterAnswers replies(
      [later] { return [later](int code, const std::string& body) { later->set_value({code, body}); }; });
  const Answer answer = Attempt([&] {
    const Json arguments = request.BodyAsJson();
    User user = Users::Get(arguments["userId"].AsInt());
    return RunCommand(user, arguments["cmd"].AsInt(), BytesOf(arguments["body"]));
  });
  if (!answer.later) return {ApiAnswer(answer)};
  return {.finishOnWorker = [reply = later->get_future().share()](WebAnswer& given) {
    given.body = ApiAnswer(reply.get());
  }};
}

/// Closes the connections of the user that `userId` names on that service, or everybody's when it names none.
Json Drop(const Json& arguments) {
  const auto service = arguments["service"] == Json("chat") ? Gateway::Service::Chat : Gateway::Service::Game;
  const Json* user = arguments.Find("userId");
  // An id that names nobody closes nothing, and no player has id 0, which the gateway reads as everybody: only the
  // lack of an id means everybody.
  const auto userId = user ? static_cast<uint32_t>(user->AsInt()) : 0;
  if (user && userId == 0) return {};
  Store::AfterCommit([service, userId] { Gateway::Drop(service, userId); });
  return {};
}

}  // namespace

SERVER_FEATURE(Controls) {
  if (!IsDeveloperServer()) return;
  Gateway::SetInspector(Inspect);
  Gateway::SetApplyWatcher([](uint32_t userId, const MsgData& change) { appliedChanges[userId].push_back(change); });
  OnFaultControl("reject", Fault::Kind::Reject);
  OnFaultControl("ignore", Fault::Kind::Ignore);
  OnFaultControl("withhold", Fault::Kind::Withhold);
  OnControl("stall", [](const Json& arguments) {
    const std::chrono::milliseconds stall(arguments["ms"].AsInt());
    plannedFaults.push_back({arguments["cmd"].AsInt(), arguments["times"].AsInt(), {}, stall});
    return Json();
  });
  OnControl("release", Release);
  OnControl("requests", ListRequests);
  OnControl("applied", TakeApplied);
  OnControl("drop", Drop);
  OnControl("fail", [](const Json& arguments) {
    Web::FailNext(arguments["path"].AsString(), arguments["times"].AsInt());
    return Json();
  });

  OnControl("clock", [](const Json& arguments) {
    ServerTime::Shift(arguments["shiftMs"].AsInt64());
    return Json();
  });
  OnControl("seed", [](const Json& arguments) {
    Random::Seed(static_cast<uint64_t>(arguments["seed"].AsInt64()));
    return Json();
  });
  Web::AddRoute("POST", "/dev/settle", Settle);

  OnControl("create-user", CreateUser);
  OnControl("newest-user", NewestPlayer);
  Web::AddRoute("POST", "/dev/command", RunAsUser, Web::kLongestBody);
  OnControl("commands", [](const Json&) {
    Json::Array handled;
    for (const auto& [command, handler] : Registry::Get().commands) handled.emplace_back(command);
    return Json(std::move(handled));
  });
  OnControl("read", [](const Json& arguments) -> Json {
    return Crypto::ToBase64(StoredRecord(arguments).SerializeAsString());
  });
  OnControl("write", WriteRecord);
  // What a server before this one may have stored of what the schema has no record for.
  OnControl("write-note", [](const Json& arguments) {
    Store::Note(arguments["kind"].AsString(), arguments["key"].AsString()) = arguments["value"];
    return Json();
  });

  OnUserControl("complete-tutorial", CompleteTutorial);
  OnUserControl("level", RaiseLevel);
  OnUserControl("amount", SetAmount);
  OnUserControl("grant", [](User& user, const Json& arguments) {
    user.Grant(FromJsonValue<std::vector<Article>>(arguments["items"]));
  });
  OnUserControl("ban", [](User& user, const Json& arguments) { user.Profile().set_state(arguments["code"].AsInt()); });
  OnUserControl("other-device", [](User& user, const Json&) { Accounts::SetLastDevice(user, "another device"); });
  OnUserControl("expire-tokens", [](User& user, const Json&) { user.Note("tokens") = {}; });
  OnUserControl("push", [](User& user, const Json& arguments) {
    Gateway::Push(user.Id(), arguments["cmd"].AsInt(), BytesOf(arguments["body"]), arguments["code"].AsInt());
  });
}

#include "support/server/test_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "base/date_time.h"
#include "base/format.h"
#include "platform/crypto.h"
#include "platform/http.h"
#include "platform/tcp.h"

namespace {

/// Only a server that hangs takes this long to answer a test.
constexpr auto kHanging = std::chrono::minutes(10);

Json ToBase64(const Schema::Record& record) { return Crypto::ToBase64(record.SerializeAsString()); }

std::string FromBase64(const Json& text) { return text.IsNull() ? "" : Crypto::FromBase64(text.AsString()).value(); }

/// Where the servers log, when not to the standard error.
Files::Path& LogFile() {
  static Files::Path file;
  return file;
}

bool& ChecksStore() {
  static bool checks = true;
  return checks;
}

void ThrowIfRefused(int code, const std::string& what) {
  if (code == network::StatusSuccess) return;
  throw std::runtime_error(Format("The server refused {0} with {1}", what, network::Status_Name(code)));
}

}  // namespace

Json TestUser::Control(const std::string& name, Json arguments) const {
  arguments.Set("userId", id_);
  return server_->Control(name, arguments);
}

TestUser::Answer TestUser::Run(int command, const Schema::Record& message) const {
  const Json request = Json::Object{{"userId", id_}, {"cmd", command}, {"body", ToBase64(message)}};
  const Json answer = server_->CallWeb("/dev/command", request.Dump());
  Answer result{answer["code"].AsInt(), FromBase64(answer["data"])};
  if (result.code == network::StatusSuccess) server_->KeepHandedOutMatch(id_, command, result.body);
  return result;
}

std::optional<std::pair<int, std::string>> TestUser::HandedOutMatch() const { return server_->HandedOutMatch(id_); }

std::string TestUser::Succeed(int command, const Schema::Record& message) const {
  const Answer answer = Run(command, message);
  ThrowIfRefused(answer.code, Format("command {0}", command));
  return answer.body;
}

void TestUser::Push(int command, const Schema::Record& message, int code) const {
  Control("push", Json::Object{{"cmd", command}, {"body", ToBase64(message)}, {"code", code}});
}

void Befriend(const TestUser& one, const TestUser& other) {
  network::FriendRequestEvent application;
  application.set_destuserid(other.Id());
  // Many made one after the other come at the pace of the taps that send them.
  int code = 0;
  while ((code = one.Try(cmd::AddFriend, application)) == network::StatusRequestError) {
    one.Server().Advance(std::chrono::milliseconds(33));
  }
  if (code != network::StatusSuccess) throw std::runtime_error("an application refused with " + std::to_string(code));
  network::AgreeFriendRequestEvent agreement;
  agreement.set_destuserid(one.Id());
  other.Ask(cmd::AgreeApplication, agreement);
}

void TestServer::KeepHandedOutMatch(int userId, int command, const std::string& reply) {
  static constexpr std::array kMatches{cmd::Match, cmd::Revenge, cmd::OrientationMatch, cmd::FriendMatchFight};
  if (std::ranges::find(kMatches, command) == kMatches.end()) return;
  const std::scoped_lock lock(handedOutMutex_);
  handedOut_[userId] = {command, reply};
}

std::optional<std::pair<int, std::string>> TestServer::HandedOutMatch(int userId) const {
  const std::scoped_lock lock(handedOutMutex_);
  const auto found = handedOut_.find(userId);
  if (found == handedOut_.end()) return std::nullopt;
  return found->second;
}

void TestUser::Ban(network::Status code) const { Control("ban", Json::Object{{"code", static_cast<int>(code)}}); }

TestServer::TestServer(Files::Path assets, CommandLine settings, StoreChecks checks)
    : assets_(std::move(assets)),
      settings_(std::move(settings)),
      checks_(checks),
      clockFile_(::open((folder_ / "clock").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
  Start();
  SetAnnouncements({});
}

void TestServer::Start() {
  PublishTime();
  CommandLine switches{"--developer", "--verbose", "--utc-offset", "0", "--clock-file", folder_ / "clock"};
  if (!assets_.empty()) switches.insert(switches.end(), {"--assets", assets_});
  if (!LogFile().empty()) switches.insert(switches.end(), {"--log-file", LogFile()});
  if (ChecksStore() && checks_ == StoreChecks::kOn) switches.emplace_back("--check-store-parts");
  switches.insert(switches.end(), settings_.begin(), settings_.end());
  process_.emplace(DataFolder(), switches);
}

void TestServer::LogAllTo(const Files::Path& file) {
  LogFile() = file;
  Files::Write(file, "");
}

void TestServer::SkipStoreChecks() { ChecksStore() = false; }

void TestServer::Restart() {
  process_->Kill();
  Start();
}

void TestServer::Kill() { process_->Kill(); }

void TestServer::Restart(const Files::Path& storedData) {
  process_->Kill();
  Files::DeleteFolder(DataFolder());
  std::filesystem::copy(storedData, DataFolder(), std::filesystem::copy_options::recursive);
  Start();
}

void TestServer::Advance(std::chrono::nanoseconds duration) {
  Backend::Advance(duration);
  // A frame on a connection of the test's own reads the clock as the server was told it last: told only at the next
  // control, a claim sent after a wait was served as though the wait had not been.
  PublishTime();
}

void TestServer::PublishTime() {
  // Read and written under one lock, so that a thread's older time never lands over a newer one; written at its place
  // rather than at the file's offset, which a forked client's process shares.
  const std::scoped_lock lock(clockMutex_);
  const std::string time = std::to_string(UnixMs());
  if (::pwrite(clockFile_.Number(), time.data(), time.size(), 0) != std::ssize(time)) {
    throw std::runtime_error("The server's clock could not be written");
  }
}

bool TestServer::CatchUp() {
  PublishTime();
  Traffic ours;
  for (const Tcp::Traffic& stream : Tcp::OpenTraffic()) ours[stream.localPort] = {stream.sent, stream.received};
  // The server speaks unasked only after a control or in a tick, so most frames need not ask it.
  const std::pair state(ours, UnixMs() / kMsPerSecond);
  if (settled_ == state) return true;

  Traffic theirs;
  const Json settled = Control("settle");
  for (const Json& stream : settled["streams"].AsArray()) {
    const Json::Array& counts = stream.AsArray();
    theirs[counts[0].AsInt()] = {counts[1].AsInt64(), counts[2].AsInt64()};
  }
  // A request that a judge answers, or that waits for its turn, has been read whole long before its answer is sent.
  const bool done = ours == theirs && !settled["owed"].AsBool();
  if (done) settled_ = state;
  return done;
}

void TestServer::AwaitClientGone() {
  // A stream ends at the server only after all that came before its end has been read.
  const auto deadline = std::chrono::steady_clock::now() + kHanging;
  while (!Control("settle")["streams"].AsArray().empty()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The server never saw the client go");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Json TestServer::CallWeb(const std::string& path, std::optional<std::string> body, const std::string& token) {
  PublishTime();
  settled_.reset();
  HttpRequest request{Address() + path,
                      body ? "POST" : "GET",
                      {{"Content-Type", "application/json"}},
                      body.value_or(""),
                      // A busy machine may keep the server from answering for a while; only a hang is a fault.
                      std::chrono::duration_cast<std::chrono::seconds>(kHanging)};
  if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
  const HttpResponse response = Http::Fetch(request);
  if (!response.Ok()) throw std::runtime_error(Format("The server failed on {0}: {1}", path, response.error));
  return Json::Parse(response.body);
}

Json TestServer::Control(const std::string& name, const Json& arguments) {
  const Json answer = CallWeb("/dev/" + name, arguments.Dump());
  ThrowIfRefused(answer["code"].AsInt(), "the control " + name);
  return answer["data"];
}

TestUser TestServer::AddUser(const Account& account) {
  const Json made = Control("create-user", Json::Object{{"nickname", account.nickname_}});
  const TestUser user(*this, made["userId"].AsInt(), made["token"].AsString());
  // The sign-in would cover the base camp of every account from level 8 on, so its week starts out as over.
  user.Control("sign-in-day", Json::Object{{"day", 8}});
  for (const Account::Step& step : account.steps_) step(user);
  return user;
}

TestUser TestServer::NewestUser() { return {*this, Control("newest-user").AsInt()}; }

std::string TestServer::ReadBytes(const std::string& type, const std::string& key) {
  return FromBase64(Control("read", Json::Object{{"type", type}, {"key", key}}));
}

void TestServer::Write(const std::string& key, const Schema::Record& record) {
  Control("write", Json::Object{{"type", record.GetTypeName()}, {"key", key}, {"body", ToBase64(record)}});
}

bool TestServer::WriteOver(const std::string& key, const std::string& was, const Schema::Record& record) {
  const Json::Object arguments{
      {"type", record.GetTypeName()}, {"key", key}, {"was", Crypto::ToBase64(was)}, {"body", ToBase64(record)}};
  return Control("write", arguments)["written"].AsBool();
}

std::vector<std::string> TestServer::ReceivedBytes(int command) {
  const Json encoded = Control("requests", Json::Object{{"cmd", command}});
  std::vector<std::string> bodies;
  for (const Json& body : encoded.AsArray()) bodies.push_back(FromBase64(body));
  return bodies;
}

void TestServer::PlanFault(const std::string& kind, int command, int times, int code) {
  Control(kind, Json::Object{{"cmd", command}, {"times", times}, {"code", code}});
}

void TestServer::DropSocket(const std::string& service, int userId) {
  Json::Object arguments{{"service", service}};
  if (userId != 0) arguments.push_back({"userId", userId});
  Control("drop", arguments);
}

void TestServer::FailWeb(const std::string& pathPart, int times) {
  Control("fail", Json::Object{{"path", pathPart}, {"times", times}});
}

void TestServer::SetAnnouncements(const std::vector<std::pair<std::string, std::string>>& announcements) {
  Json::Array list;
  for (const auto& [title, content] : announcements)
    list.push_back(Json::Object{{"title", title}, {"content", content}});
  Control("announcements", list);
}

void TestServer::AnnounceEmergency(const std::string& content, std::chrono::seconds startsIn) {
  Control("emergency", Json::Object{{"content", content}, {"start_time", UnixMs() / kMsPerSecond + startsIn.count()}});
}

// What one account piles up beyond what its client would, each beside an honest player: fields that the schema lacks,
// chat reports, feedback, log uploads, names made to slow a search, sign-ups and the store's memory.
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "figures.h"
#include "platform/files.h"
#include "server_players.h"
#include "support/server/attacks.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;

/// How long each flood runs.
constexpr auto kFlood = 3s;
constexpr int kFloodThreads = 4;

/// A web request from that loopback address, as a client on another device sends it: the answer's status and body.
std::pair<int, std::string> RequestFrom(const std::string& web, const std::string& from, const std::string& method,
                                        const std::string& path, const std::string& body) {
  const int socket = ConnectFrom(from, std::stoi(web.substr(web.rfind(':') + 1)));
  BoundWaits(socket);
  const std::string head = fmt::format("{} {} HTTP/1.1\r\nHost: x\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                       method, path, body.size());
  for (const std::string* part : {&head, &body}) {
    for (size_t sent = 0; sent < part->size();) {
      const ssize_t wrote = ::send(socket, part->data() + sent, part->size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) break;
      sent += static_cast<size_t>(wrote);
    }
  }
  std::string answer;
  char bytes[4096];
  for (ssize_t count; (count = ::recv(socket, bytes, sizeof bytes, 0)) > 0;) answer.append(bytes, count);
  ::close(socket);
  const size_t start = answer.find("\r\n\r\n");
  if (answer.size() < 12 || start == std::string::npos) return {0, ""};
  return {std::atoi(answer.c_str() + 9), answer.substr(start + 4)};
}

/// A player who signs up on the web as a new device, then sends a heartbeat on his game and his chat connection every
/// 50 ms and signs in on the web again every 500 ms, on a thread of his own; he notes the longest waits and the
/// refusals. A closed socket, or a wait past `kLongestWait`, fails the group at the next report.
class Honest {
  enum { kGame, kChat, kLogin };

 public:
  explicit Honest(TestServer& server)
      : address_(server.Address()), user_(SignUp(server)), game_(server, user_), chat_(server, user_, "chat_address") {
    thread_ = GroupThread([this](const std::stop_token& stop) {
      for (int beat = 0; !stop.stop_requested(); ++beat) {
        Note(kGame, [&] { return game_.Try(cmd::HeartRequest) == 0; });
        Note(kChat, [&] { return chat_.Try(cmd::ChatHeartEvent) == 0; });
        if (beat % 10 == 0) Note(kLogin, [&] { return Login(user_.Id())["code"].AsInt() == 0; });
        std::this_thread::sleep_for(50ms);
      }
    });
  }
  Honest(const Honest&) = delete;

  /// Reports the longest waits since the last call, and the refusals, under the attack's name, once each request has
  /// been answered at least once since.
  void Report(const std::string& attack) {
    WaitFor(
        [&] {
          const std::scoped_lock lock(mutex_);
          return std::ranges::all_of(answered_, [](int count) { return count > 0; });
        },
        "the honest player's answers", {&thread_});
    const std::scoped_lock lock(mutex_);
    ::Report(fmt::format("server_attack_{}_game_heartbeat_ms", attack), std::exchange(longest_[kGame], 0));
    ::Report(fmt::format("server_attack_{}_chat_heartbeat_ms", attack), std::exchange(longest_[kChat], 0));
    ::Report(fmt::format("server_attack_{}_login_ms", attack), std::exchange(longest_[kLogin], 0));
    ::Report(fmt::format("server_attack_{}_honest_refused", attack), std::exchange(refused_, 0));
    answered_ = {};
  }
  /// Forgets the waits so far, and those of the requests under way, which began before the attack.
  void Forget() {
    const std::scoped_lock lock(mutex_);
    longest_ = {};
    answered_ = {};
    refused_ = 0;
    ++era_;
  }

 private:
  static Json Login(const std::string& address, int userId) {
    const Json form = Json::Object{{"user_id", userId}, {"equipment_identity", "honest device"}, {"nickname", "Ann"}};
    const auto [status, body] = RequestFrom(address, "127.0.0.1", "POST", "/api/v1/auth/login", form.Dump());
    return status == 200 ? Json::Parse(body) : Json(Json::Object{{"code", -1}});
  }
  Json Login(int userId) const { return Login(address_, userId); }

  static TestUser SignUp(TestServer& server) {
    const Json account = Login(server.Address(), 0);
    if (account["code"].AsInt() != 0) throw std::runtime_error("the honest player could not sign up");
    return {server, account["data"]["user_id"].AsInt(), account["data"]["auth_token"].AsString()};
  }

  void Note(int request, const std::function<bool()>& ask) {
    const int era = era_;
    bool answered = false;
    const double waited = MillisecondsOf([&] { answered = ask(); });
    const std::scoped_lock lock(mutex_);
    if (era != era_) return;
    longest_[request] = std::max(longest_[request], waited);
    ++answered_[request];
    if (!answered) ++refused_;
  }

  std::string address_;
  TestUser user_;
  WirePlayer game_, chat_;
  std::mutex mutex_;
  std::array<double, 3> longest_{};
  std::array<int, 3> answered_{};
  int refused_ = 0;
  std::atomic<int> era_ = 0;
  /// Last, so that it stops before what it notes goes.
  GroupThread thread_;
};

/// Lets the store write back what the making of a crowd wrote, away from the attack: the writing of a thousand saved
/// games at once, which no request of a player does, ends with a cut of the store's log that takes some hundreds of
/// milliseconds.
void Settle(TestServer& server, const TestUser& user) {
  std::this_thread::sleep_for(2s);
  if (const int code = user.Try(cmd::HeartRequest); code != 0) {
    throw std::runtime_error(fmt::format("the server refused a heartbeat with {}", code));
  }
}

/// Throws unless the answer's code is 0.
void Check(int code, const char* what) {
  if (code != 0) throw std::runtime_error(fmt::format("the server refused {} with {}", what, code));
}

/// Runs the attack on threads of their own for the flood's time.
void Flood(const std::function<void(int thread, const std::stop_token& stop)>& attack) {
  std::vector<GroupThread> threads;
  for (int i = 0; i < kFloodThreads; ++i) {
    threads.emplace_back([&, i](const std::stop_token& stop) { attack(i, stop); });
  }
  std::this_thread::sleep_for(kFlood);
  for (GroupThread& thread : threads) thread.Stop();
  JoinAll(threads);
}

/// A fight whose 70 events each carry 250 KB that the schema lacks, and the list that the defender's next login asks.
void FightEventsOfUnknownFields() {
  TestServer server;
  Honest honest(server);
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10)), bob = server.AddUser();
  BeginAttack(ann, bob.Id());
  WirePlayer annOnGame(server, ann);
  // The first card's other units, where and when its first one landed.
  const data::PVPItem landed = ann.Read<network::ReconnectResponse>().process(0);
  honest.Forget();
  int refused = 0;
  for (uint32_t flow = 2; flow < 72; ++flow) {
    network::ReportFightProcessEvent report;
    data::PVPItem& item = *report.add_list() = landed;
    item.set_flow(flow);
    item.GetReflection()->MutableUnknownFields(&item)->AddLengthDelimited(999, std::string(250'000, 'u'));
    refused += annOnGame.Try(cmd::ReportFightProcess, report) != 0;
  }
  EndAttack(ann, 0);
  honest.Report("fight_unknown_fields");
  WirePlayer bobOnGame(server, bob);
  std::string list;
  int code = 0;
  Report("server_attack_fight_unknown_fields_records_ms",
         MillisecondsOf([&] { code = bobOnGame.Try(cmd::ExhibitFightHistory, data::NullData(), &list); }));
  Check(code, "the records");
  Report("server_attack_fight_unknown_fields_records_kb", list.size() / 1024.0);
  Report("server_attack_fight_unknown_fields_frames_refused", refused);
}

/// Reporters who report one player as fast as the server answers, each changing his reason at every report.
void ChatReports() {
  TestServer server;
  Honest honest(server);
  const TestUser victim = server.AddUser();
  std::vector<TestUser> reporters;
  for (int i = 0; i < kFloodThreads; ++i) reporters.push_back(server.AddUser());
  std::atomic<int> sent = 0, refused = 0;
  honest.Forget();
  Flood([&](int thread, const std::stop_token& stop) {
    WirePlayer chat(server, reporters[thread], "chat_address");
    network::ChatReportEvent report;
    report.set_userid(victim.Id());
    for (int i = 0; !stop.stop_requested(); ++i, ++sent) {
      report.set_type(static_cast<data::ReportType>(i % 6));
      refused += chat.Try(cmd::ChatReport, report) != 0;
    }
  });
  honest.Report("chat_reports");
  Report("server_attack_chat_reports_sent", sent);
  Report("server_attack_chat_reports_refused", refused);
  Report("server_attack_chat_reports_kept",
         static_cast<double>(server.Control("chat-reports", Json::Object{{"userId", victim.Id()}}).AsArray().size()));
}

/// A proven player who sends his feedback form as fast as the server answers, and then looks at his mail.
void FeedbackForms() {
  TestServer server;
  Honest honest(server);
  const TestUser ann = server.AddUser();
  WirePlayer game(server, ann);
  network::FeedbackRequest form;
  form.set_userid(ann.Id());
  form.mutable_data()->set_content("More ferns, please");
  form.mutable_data()->set_contactdetails("ann@example.org");
  std::atomic<int> sent = 0, taken = 0;
  honest.Forget();
  Flood([&](int, const std::stop_token& stop) {
    for (; !stop.stop_requested(); ++sent) {
      taken +=
          RequestFrom(server.Address(), "127.0.0.1", "POST", "/api/v1/tool/feedback", form.SerializeAsString()).first ==
          200;
    }
  });
  honest.Report("feedback");
  Report("server_attack_feedback_sent", sent);
  Report("server_attack_feedback_taken", taken);
  std::string mails;
  Check(game.Try(cmd::GetMailList, data::NullData(), &mails), "the mail list");
  Report("server_attack_feedback_mail_list_kb", mails.size() / 1024.0);
}

/// Eight players, each on a device of his own, who upload their longest log archives under new names as fast as the
/// server takes them, on a server whose disk for logs is 256 MiB.
void LogUploads() {
  constexpr size_t kDisk = 256 << 20;
  constexpr int kUploaders = 8;
  TestServer server({}, {"--log-disk-bytes", std::to_string(kDisk)});
  Honest honest(server);
  std::vector<TestUser> uploaders;
  std::vector<std::unique_ptr<WirePlayer>> signedIn;
  const auto addressOf = [](int uploader) { return fmt::format("127.0.2.{}", uploader + 1); };
  for (int i = 0; i < kUploaders; ++i) {
    uploaders.push_back(server.AddUser());
    signedIn.push_back(std::make_unique<WirePlayer>(server, uploaders.back(), "chat_address", addressOf(i)));
  }
  const std::string archive(8 << 20, 'z');
  honest.Forget();
  std::atomic<int> taken = 0;
  const double took = MillisecondsOf([&] {
    std::vector<GroupThread> threads;
    for (int i = 0; i < kUploaders; ++i) {
      threads.emplace_back([&, i] {
        for (int file = 0; file < 10; ++file) {
          const std::string path = fmt::format("/storage/logs/vrx/log/game_log/{}/{}.zip", uploaders[i].Id(), file);
          taken += RequestFrom(server.Address(), addressOf(i), "PUT", path, archive).first == 200;
        }
      });
    }
    JoinAll(threads);
  });
  honest.Report("log_uploads");
  size_t bytes = 0;
  for (const Files::Path& file : Files::ListTree(server.DataFolder() / "logs"))
    bytes += std::filesystem::file_size(file);
  Report("server_attack_log_uploads_taken", taken);
  Report("server_attack_log_uploads_disk_mb", static_cast<double>(bytes) / (1 << 20));
  Report("server_attack_log_uploads_s", took / 1000);
}

/// Names made to hold every piece of a search but not the search, and searchers who search for it as fast as the server
/// answers; the 99th percentile of the searches answered, and how many were.
void SearchAmongMadeNames() {
  TestServer server;
  Honest honest(server);
  std::vector<TestUser> searchers;
  for (int i = 0; i < kFloodThreads; ++i) searchers.push_back(server.AddUser());
  const auto flood = [&](const std::string& names) {
    std::mutex mutex;
    std::vector<double> samples;
    std::atomic<int> refused = 0;
    // Each flood begins with the searchers back at their pace, and the server's clock moves meanwhile, so that each
    // searcher is answered as much as his pace takes, 30 at once and then one each 33 ms, and what is past it is
    // refused at once: with the clock standing still, each flood was 30 searches of each searcher.
    server.Advance(std::chrono::minutes(1));
    server.PublishTime();
    honest.Forget();
    const MovingClock clock(server);
    Flood([&](int thread, const std::stop_token& stop) {
      WirePlayer game(server, searchers[thread]);
      network::SearchUserEvent search;
      search.set_nickname("Rosa");
      std::vector<double> own;
      // Of the searches answered: those past an account's pace are refused at once.
      while (!stop.stop_requested()) {
        int code = 0;
        const double took = MillisecondsOf([&] { code = game.Try(cmd::SearchFriend, search); });
        if (code == 0) own.push_back(took);
        refused += code != 0;
      }
      const std::scoped_lock lock(mutex);
      samples.insert(samples.end(), own.begin(), own.end());
    });
    clock.ThrowIfFailed();
    honest.Report("made_names_" + names);
    Report(fmt::format("server_attack_made_names_{}_searches_answered", names), static_cast<double>(samples.size()));
    Report(fmt::format("server_attack_made_names_{}_searches_refused", names), refused);
    Report(fmt::format("server_attack_made_names_{}_search_ms", names), Percentile(samples, 0.99));
  };
  // The neighbours are there from the server's start; a first search leaves out of the figures what it reads first.
  network::SearchUserEvent first;
  first.set_nickname("Rosa");
  searchers[0].Ask<network::SearchUserResponse>(cmd::SearchFriend, first);
  Settle(server, searchers[0]);
  flood("none");
  server.Control("crowd", Json::Object{{"count", 800}, {"nickname", "rosxosa"}});
  Settle(server, searchers[0]);
  flood("800");
  for (int i = 0; i < 2; ++i) server.Control("crowd", Json::Object{{"count", 1000}, {"nickname", "rosxosa"}});
  Settle(server, searchers[0]);
  flood("2800");
}

/// Two addresses sign up as many as they may, and then fourteen new players from addresses of their own.
void SignUps() {
  TestServer server;
  Honest honest(server);
  honest.Forget();
  int device = 0, taken = 0;
  for (const char* address : {"127.0.0.2", "127.0.0.3"}) {
    for (int i = 0; i < 40; ++i) taken += SignUpFrom(server, address, fmt::format("flood {}", device++)) == 0;
  }
  int refused = 0;
  for (int i = 0; i < 14; ++i) {
    refused += SignUpFrom(server, fmt::format("127.0.1.{}", i + 1), fmt::format("honest {}", i)) != 0;
  }
  honest.Report("sign_ups");
  Report("server_attack_sign_ups_flood_taken", taken);
  Report("server_attack_sign_ups_honest_refused_of_14", refused);
}

/// What the server holds at rest after 450 accounts have each had their login data.
void StoreAtRest() {
  constexpr int kAccounts = 450;
  TestServer server;
  Honest honest(server);
  server.Control("crowd", Json::Object{{"count", kAccounts}});
  // The crowd's accounts come just before the next one.
  const TestUser first(server, server.AddUser().Id() - 1);
  Settle(server, first);
  const double before = static_cast<double>(ServerResidentBytes(server)) / (1 << 20);
  honest.Forget();
  for (int i = 0; i < kAccounts; ++i) TestUser(server, first.Id() - i).Ask<SavedGame>(cmd::GetGameInfo);
  honest.Report("store_logins");
  // What the cache lets go, the server gives back within a second.
  std::this_thread::sleep_for(2s);
  server.CallWeb("/api/v1/tool/check-version/");
  Report("server_attack_store_rest_before_mb", before);
  Report("server_attack_store_rest_after_mb", static_cast<double>(ServerResidentBytes(server)) / (1 << 20));
  Report("server_attack_store_cache_mb",
         static_cast<double>(server.Control("store-cache-bytes").AsInt64()) / (1 << 20));
}

}  // namespace

void MeasureServerAttacks() {
  FightEventsOfUnknownFields();
  ChatReports();
  FeedbackForms();
  LogUploads();
  SearchAmongMadeNames();
  SignUps();
  StoreAtRest();
}

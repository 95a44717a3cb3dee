#include "server/core/web.h"

#include <httplib.h>

#include <future>

#include "base/strings.h"
#include "platform/tcp.h"
#include "server/core/accounts.h"
#include "server/core/registry.h"

using namespace std::chrono_literals;

namespace {

constexpr int kBadRequest = 400;
constexpr int kUnavailable = 503;
constexpr size_t kLongestBody = 32 << 20;
constexpr size_t kThreads = 4;

struct Route {
  std::string method;
  std::string path;
  std::function<WebAnswer(const WebRequest&)> answer;

  bool Fits(const WebRequest& request) const {
    if (request.method != method) return false;
    return path.ends_with('*') ? request.path.starts_with(path.substr(0, path.size() - 1)) : request.path == path;
  }
};

std::vector<Route> routes;
std::map<std::string, int> failuresLeft;
std::unique_ptr<httplib::Server> http;
std::future<void> listening;
int boundPort = 0;

WebAnswer AnswerTo(const WebRequest& request) {
  for (auto& [pathPart, times] : failuresLeft) {
    if (times <= 0 || !Strings::Contains(request.path, pathPart) || request.path.starts_with("/dev/")) continue;
    --times;
    return {.status = kUnavailable};
  }
  const auto route = std::ranges::find_if(routes, [&](const Route& candidate) { return candidate.Fits(request); });
  return route != routes.end() ? route->answer(request) : WebAnswer{.status = WebAnswer::kNotFound};
}

std::string HostOf(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  return host.ends_with(']') ? host : host.substr(0, host.rfind(':'));
}

/// Runs on one of the library's threads, and waits for the server's.
void Serve(const httplib::Request& from, httplib::Response& response) {
  const WebRequest request{from.method, from.path,    {from.params.begin(), from.params.end()},
                           from.body,   HostOf(from), from.get_header_value("Authorization")};
  const auto task = std::make_shared<std::packaged_task<WebAnswer()>>([&] { return AnswerTo(request); });
  std::future<WebAnswer> result = task->get_future();
  Tcp::Post([task] { (*task)(); });
  const WebAnswer answer = result.get();
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace

Json WebRequest::BodyAsJson() const {
  const std::optional<Json> json = Json::TryParse(body);
  Require(json, network::StatusJsonCannotUnmarshal);
  return *json;
}

User WebRequest::Bearer() const {
  constexpr std::string_view kScheme = "Bearer ";
  Require(authorization.starts_with(kScheme), network::StatusErrorToken);
  return Accounts::Authenticate(authorization.substr(kScheme.size()));
}

void OnWeb(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler) {
  const auto answer = [handler](const WebRequest& request) {
    WebAnswer given;
    const Answer outcome = Attempt([&] {
      given = handler(request);
      return std::string();
    });
    return outcome.code == network::StatusSuccess ? given : WebAnswer{.status = kBadRequest};
  };
  Web::AddRoute(method, path, answer);
}

void OnWebApi(const std::string& method, const std::string& path, std::function<Json(const WebRequest&)> handler) {
  const auto answer = [handler](const WebRequest& request) {
    std::string data = "null";
    const int code = Attempt([&] { return data = handler(request).Dump(); }).code;
    return WebAnswer{fmt::format(R"({{"code":{},"data":{}}})", code, data)};
  };
  Web::AddRoute(method, path, answer);
}

void Web::Listen(const std::string& address, int port) {
  http = std::make_unique<httplib::Server>();
  http->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // The library's own choice would share a taken port.
  http->set_socket_options([](int socket) {
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  http->set_tcp_nodelay(true).set_keep_alive_max_count(1).set_payload_max_length(kLongestBody);
  http->Get(".*", Serve).Post(".*", Serve).Put(".*", Serve);
  boundPort = port == 0                                   ? http->bind_to_any_port(address.c_str())
              : http->bind_to_port(address.c_str(), port) ? port
                                                          : -1;
  if (boundPort < 0)
    throw std::system_error(errno, std::generic_category(), fmt::format("cannot listen on {}:{}", address, port));
  listening = std::async(std::launch::async, [] { http->listen_after_bind(); });
  while (!http->is_running() && listening.wait_for(1ms) != std::future_status::ready) {
  }
}

int Web::Port() { return boundPort; }

void Web::Close() {
  if (!listening.valid()) return;
  http->stop();
  // Requests under way still wait for this thread.
  while (listening.wait_for(1ms) != std::future_status::ready) Tcp::Poll();
  listening.get();
}

void Web::AddRoute(const std::string& method, const std::string& path,
                   std::function<WebAnswer(const WebRequest&)> handler) {
  routes.push_back({method, path, std::move(handler)});
}

void Web::FailNext(const std::string& pathPart, int times) { failuresLeft[pathPart] = times; }

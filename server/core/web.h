// The server's HTTP side. Its handlers run on the server's thread and in a transaction, like those of commands.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/json.h"
#include "server/core/user.h"

struct WebRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::string body;
  std::string host;  ///< The name under which the client reached this machine, without the port.
  std::string authorization;
  std::string address;       ///< The client's IP address.
  std::optional<Json> json;  ///< The body, read before the request reached the server's thread, when it is JSON.
  std::string language;      ///< The Accept-Language header: the language that the client reads, as "zh" or "en".

  /// Refuses a body that is not JSON.
  Json BodyAsJson() const;
  /// The user whose token the request carries; refuses when there is none.
  User Bearer() const;
  /// Whether the user is proven to send it: by his token, or, for a request that carries none (the client's feedback
  /// and log uploads), by a connection of his that has signed in from the same address. Refuses another's token.
  bool IsFrom(const User& user) const;
};

struct WebAnswer {
  static constexpr int kNotFound = 404;

  std::string body;
  int status = 200;
  std::string contentType = "application/json";
  /// A file whose bytes are the body in place of `body`: the worker sends it a piece at a time, so that a download
  /// holds a piece of it in memory at once, however long the file and however slowly it is read. 404 when it cannot
  /// be read.
  std::string file;
  /// What is left of the work once the server's state has been read, such as writing an upload out or reading a file
  /// to send: the worker that serves the request does it after the handler, so that the server's thread is not held
  /// for it meanwhile. It may change the answer; when it throws, the answer is 500.
  std::function<void(WebAnswer&)> finishOnWorker;
};

namespace Web {

/// The longest body of a route that names none. The client's forms and account calls send a few hundred bytes.
inline constexpr size_t kLongestForm = 64 << 10;
/// The longest body that any route may take.
inline constexpr size_t kLongestBody = 32 << 20;

}  // namespace Web

/// A path that ends in "*" stands for all that begin so. A refusal is answered with status 400, a body longer than the
/// route takes with 413.
void OnWeb(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler,
           size_t longestBody = Web::kLongestForm);
/// Answers {"code", "data"} with what the handler gives, or with the code of its refusal.
void OnWebApi(const std::string& method, const std::string& path, std::function<Json(const WebRequest&)> handler,
              size_t longestBody = Web::kLongestForm);

namespace Web {

/// How many requests are served at once, each on a thread of its own, once they have come whole: their connections
/// wait for them on one thread, so that a slow or silent one holds back no other.
inline constexpr size_t kConnectionsAtOnce = 64;

/// Port 0 lets the system choose. Throws when the port is taken. A connection that has not sent its whole request
/// within the time, and a second more for each few kilobytes of the body that its header announces, is closed.
void Listen(const std::string& address, int port, std::chrono::milliseconds requestTime);
int Port();
void Close();

/// A handler that runs outside any transaction.
void AddRoute(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler,
              size_t longestBody = kLongestForm);
/// The bytes of the bodies longer than a form that the requests hold, as `--web-bytes` counts them, now and at most
/// since the last call.
struct Held {
  size_t now = 0, most = 0;
};
Held TakeHeld();

/// Makes the next requests whose path holds the text fail with status 503.
void FailNext(const std::string& pathPart, int times);

/// What the web side accounts of what a request waits for, since the last call, in the time that its threads ran,
/// which a busy machine does not stretch: a request that has come whole waits for the requests of other addresses
/// that are handed to workers before it, and its work on the server's thread waits behind that of at most one other.
struct Turns {
  /// The longest that the server's thread spent on the work of one request.
  std::chrono::nanoseconds longestWork{};
  /// The longest that the thread which reads the requests spent on one pass over its connections.
  std::chrono::nanoseconds longestRead{};
  /// The most requests of other addresses handed to workers while an address waited for its turn, when it might
  /// have had one more served.
  uint64_t mostWaited = 0;
};
Turns TakeTurns();

/// The connections open now, the one that asks included, until the server has seen each closed.
int OpenConnections();

}  // namespace Web

// The server's HTTP side. Its handlers run on the server's thread and in a transaction, like those of commands.
#pragma once

#include <functional>
#include <map>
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

  /// Refuses a body that is not JSON.
  Json BodyAsJson() const;
  /// The user whose token the request carries; refuses when there is none.
  User Bearer() const;
};

struct WebAnswer {
  static constexpr int kNotFound = 404;

  std::string body;
  int status = 200;
  std::string contentType = "application/json";
};

/// A path that ends in "*" stands for all that begin so. A refusal is answered with status 400.
void OnWeb(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler);
/// Answers {"code", "data"} with what the handler gives, or with the code of its refusal.
void OnWebApi(const std::string& method, const std::string& path, std::function<Json(const WebRequest&)> handler);

namespace Web {

/// Port 0 lets the system choose. Throws when the port is taken.
void Listen(const std::string& address, int port);
int Port();
void Close();

/// A handler that runs outside any transaction.
void AddRoute(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler);
/// Makes the next requests whose path holds the text fail with status 503.
void FailNext(const std::string& pathPart, int times);

}  // namespace Web

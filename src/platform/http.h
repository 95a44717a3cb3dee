// An HTTP client. It speaks http and https only, and checks certificates.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  /// Of two headers with one name the later holds.
  std::vector<std::pair<std::string, std::string>> headers = {};
  std::string body = {};
  /// The request fails when connecting, or a silence of the server, lasts this long.
  std::chrono::seconds patience{30};
};

struct HttpResponse {
  int status = 0;     ///< 0 when no whole answer came.
  std::string error;  ///< Why the request failed: the network's reason, or a status of 400 or more.
  std::string body;

  bool Ok() const { return status == 200; }
};

/// A request that runs in the background. A routine waits for it: `co_await WaitUntil([&] { return call.Done(); })`.
/// Destroying the call abandons the request.
class HttpCall {
 public:
  explicit HttpCall(HttpRequest request);
  ~HttpCall();
  HttpCall(const HttpCall&) = delete;
  HttpCall& operator=(const HttpCall&) = delete;

  bool Done() const;
  int64_t BytesReceived() const;
  /// Throws until the call is done.
  const HttpResponse& Response() const;

  struct Progress;

 private:
  std::shared_ptr<Progress> progress_;
};

namespace Http {

/// Blocks the calling thread until the request has ended.
HttpResponse Fetch(const HttpRequest& request);

/// Percent-encodes a text for use inside an address.
std::string Escape(std::string_view text);

}  // namespace Http

// An HTTP server on loopback, inside a test.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

/// Serves on a thread for as long as it lives.
class Serving {
 public:
  explicit Serving(httplib::Server& server)
      : server_(server), port_(server.bind_to_any_port("127.0.0.1")), thread_([&] { server.listen_after_bind(); }) {
    while (!server.is_running()) std::this_thread::yield();
  }
  ~Serving() { server_.stop(); }

  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server& server_;
  int port_;
  std::jthread thread_;
};

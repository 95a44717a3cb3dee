// Reply handlers. Build one with `OnReply`:
//
//   OnReply([] { ... })                                                   // code 0; the body is not read
//   OnReply<network::FinishTaskResponse>([](const auto& reply) { ... })   // code 0, with the parsed body
//   OnReply(...).OnError([](int code) { ... })                            // also hears of any other code
//   OnReply(...).Tolerate({network::StatusLessMoney}, [](int code) { ... })
//   OnAnyReply<network::JoinGuildResponse>([](int code, const auto& reply) { ...; return accepted; })
//
// A reply that is not accepted closes the connection, and the game rolls back. That is every code but 0 unless it is
// tolerated, and every body that does not parse. What the handler needs of the request, it captures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schema/records.h"

/// A reply or a push as its handler gets it.
struct InteractiveData {
  int flow = 0;
  int sendCMD = 0;  ///< 0 for a push.
  int receiveCMD = 0;
  int responseCode = 0;
  std::string receivedData;
  std::string tag;  ///< The log label.
};

class ServerCallback {
 public:
  struct Result {
    std::shared_ptr<const Schema::Record> message;  ///< For the log; may be null.
    bool success = false;
  };
  using OnCode = std::function<void(int code)>;
  /// Gets a body of the prototype's type, or null when there is no prototype.
  using OnBody = std::function<bool(int code, const Schema::Record* body)>;
  enum class Codes { Success, Any };

  /// No handler: accepts code 0 and does nothing.
  ServerCallback() = default;
  ServerCallback(const Schema::Record* prototype, Codes codes, OnBody onBody);

  /// Accepts these codes, and tells `onCode` of them.
  [[nodiscard]] ServerCallback Tolerate(std::vector<int> codes, OnCode onCode = {}) const;
  [[nodiscard]] ServerCallback TolerateAll(OnCode onCode = {}) const;
  /// Tells `onCode` of a reply that is not accepted, before the connection closes.
  [[nodiscard]] ServerCallback OnError(OnCode onCode) const;

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Result operator()(const InteractiveData& reply) const;

 private:
  ServerCallback TolerateIf(std::function<bool(int code)> tolerated, OnCode onCode) const;

  std::function<Result(const InteractiveData&)> handle_;
};

ServerCallback OnReply(std::function<void()> onSuccess);

template <class Body, class Callback>
ServerCallback OnReply(Callback onSuccess) {
  return {&Body::default_instance(), ServerCallback::Codes::Success,
          [onSuccess](int, const Schema::Record* body) mutable {
            onSuccess(static_cast<const Body&>(*body));
            return true;
          }};
}

/// The callback gets every code, and says whether it accepts the reply. Do not wrap it in `Guarded`, which would
/// refuse the reply once its owner is gone.
ServerCallback OnAnyReply(std::function<bool(int code)> accept);

/// With a code other than 0 the body is usually empty.
template <class Body, class Callback>
ServerCallback OnAnyReply(Callback accept) {
  return {&Body::default_instance(), ServerCallback::Codes::Any,
          [accept](int code, const Schema::Record* body) mutable -> bool {
            return accept(code, static_cast<const Body&>(*body));
          }};
}

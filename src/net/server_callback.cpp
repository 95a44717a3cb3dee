/*
 * Builds reply handlers as a chain of closures. The constructor makes the innermost one, which
 * checks the code, parses the body and asks `onBody`. Each `Tolerate`, `TolerateAll` or `OnError`
 * returns a new callback that holds a copy of the one it was called on, so the wrapper added last
 * sees the reply first.
 */
#include "net/server_callback.h"

#include <algorithm>

#include "network.pb.h"

ServerCallback::ServerCallback(const Schema::Record* prototype, Codes codes, OnBody onBody) {
  handle_ = [prototype, codes, onBody = std::move(onBody)](const InteractiveData& reply) -> Result {
    const bool succeeded = reply.responseCode == network::StatusSuccess;
    // Refused before the body is parsed, so `onBody` does not hear of it.
    if (!succeeded && codes == Codes::Success) return {};
    const std::shared_ptr<Schema::Record> body(prototype ? prototype->New() : nullptr);
    // A body that does not parse is refused only with the success code. With another code,
    // `onBody` still gets the record, as the parse left it.
    if (body && !Schema::ParseInto(*body, reply.receivedData) && succeeded) return {};
    return {body, onBody(reply.responseCode, body.get())};
  };
}

ServerCallback::Result ServerCallback::operator()(const InteractiveData& reply) const {
  return handle_ ? handle_(reply) : Result{.success = reply.responseCode == network::StatusSuccess};
}

ServerCallback ServerCallback::Tolerate(std::vector<int> codes, OnCode onCode) const {
  return TolerateIf([codes](int code) { return std::ranges::count(codes, code) > 0; }, std::move(onCode));
}

ServerCallback ServerCallback::TolerateAll(OnCode onCode) const {
  return TolerateIf([](int code) { return code != network::StatusSuccess; }, std::move(onCode));
}

ServerCallback ServerCallback::TolerateIf(std::function<bool(int)> tolerated, OnCode onCode) const {
  ServerCallback outer;
  outer.handle_ = [inner = *this, tolerated, onCode](const InteractiveData& reply) -> Result {
    // A tolerated code stops here: the inner handler, and an `OnError` added before this one, do
    // not see it.
    if (!tolerated(reply.responseCode)) return inner(reply);
    if (onCode) onCode(reply.responseCode);
    return {.success = true};
  };
  return outer;
}

ServerCallback ServerCallback::OnError(OnCode onCode) const {
  ServerCallback outer;
  outer.handle_ = [inner = *this, onCode](const InteractiveData& reply) {
    const Result result = inner(reply);
    if (!result.success && onCode) onCode(reply.responseCode);
    return result;
  };
  return outer;
}

ServerCallback OnReply(std::function<void()> onSuccess) {
  return {nullptr, ServerCallback::Codes::Success, [onSuccess](int, const Schema::Record*) {
            if (onSuccess) onSuccess();
            return true;
          }};
}

ServerCallback OnAnyReply(std::function<bool(int)> accept) {
  return {nullptr, ServerCallback::Codes::Any, [accept](int code, const Schema::Record*) { return accept(code); }};
}

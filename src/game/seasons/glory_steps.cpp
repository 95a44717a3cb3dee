/*
 * Logs failed replies by code and name, and wraps success callbacks so that they run only for
 * accepted ones.
 */
#include "game/seasons/glory_steps.h"

#include "base/debug.h"
#include "base/format.h"
#include "net/codec/response_code_util.h"

namespace GlorySteps {

void LogFailure(std::string_view failure, int code) {
  Debug::LogError(Format(failure, code, ResponseCodeUtil::Describe(code).name));
}

ServerCallback Handler(std::string_view failure, std::function<void()> onSuccess) {
  // The text is copied, since the view's characters may be gone when the reply arrives.
  return OnAnyReply([failure = std::string(failure), onSuccess](int code) {
    if (code != 0) {
      LogFailure(failure, code);
      return false;
    }
    if (onSuccess) onSuccess();
    return true;
  });
}

}  // namespace GlorySteps

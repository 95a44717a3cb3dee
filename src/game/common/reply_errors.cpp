/*
 * Logs a refused request with its code and the code's name.
 */
#include "game/common/reply_errors.h"

#include "base/debug.h"
#include "net/codec/response_code_util.h"

void LogReplyError(int code) {
  Debug::LogError(Format("请求行为名服务器反馈错误 Code : {0} - {1}", code, ResponseCodeUtil::Describe(code).name));
}

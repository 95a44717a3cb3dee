/*
 * Wraps HTTP calls in routines that wait across frames and then pass the response to a callback.
 * GET requests go straight to `Send`, while the POST variants log in their own way and share
 * `Post`, which adds the content type. The upload stands apart: it blocks, and reports its outcome
 * only in the log.
 */
#include "framework/web_request_util.h"

#include "base/debug.h"
#include "framework/log_files.h"
#include "platform/files.h"

namespace WebRequestUtil {
namespace {

constexpr char kContentType[] = "Content-Type";

// Takes its arguments by value because a routine outlives the call that made it; references to a
// caller's temporaries would dangle after the first wait.
Routine Post(std::string url, std::string body, Pairs headers, Callback callback) {
  headers.emplace(headers.begin(), kContentType, "application/json;charset=utf-8");
  HttpResponse response;
  co_await Send({std::move(url), "POST", std::move(headers), std::move(body)}, response);
  Debug::Log("收到了Post请求");
  if (callback) callback(response);
}

}  // namespace

// `response` is a reference, so it must outlive the wait. The callers here keep it in their own
// routine and await this one.
Routine Send(HttpRequest request, HttpResponse& response) {
  const HttpCall call(std::move(request));
  // Even the quickest answer comes in a later frame, so that callers never meet it half set up.
  co_await Wait::NextFrame();
  co_await Wait::Until([&call] { return call.Done(); });
  response = call.Response();
}

Routine WebRequest_Get(std::string url, Pairs param, Callback callback) {
  // Not a coroutine itself: it returns the routine of the longer overload, with no headers.
  return WebRequest_Get(std::move(url), std::move(param), {}, std::move(callback));
}

Routine WebRequest_Get(std::string url, Pairs param, Pairs headerDic, Callback callback) {
  char separator = '?';
  // The first pair is joined by '?', later ones by '&': a=1 and b=2 append "?a=1&b=2". Without
  // pairs the address stays as it was, and with them it must not bring a query of its own.
  for (const auto& [name, value] : param) url += std::exchange(separator, '&') + Format("{0}={1}", name, value);
  Debug::Log(Format("发起了Get请求，请求地址：{0}", url));
  HttpResponse response;
  co_await Send({url, "GET", std::move(headerDic)}, response);
  if (callback) callback(response);
}

Routine WebRequest_POST(std::string url, std::string data, Callback callback) {
  return WebRequest_POST(std::move(url), std::move(data), {}, std::move(callback));
}

Routine WebRequest_POST(std::string url, std::string data, Pairs headerDic, Callback callback) {
  // Must precede the call below, which moves both strings away.
  Debug::Log("发起了Post请求,请求地址：" + url + "；请求参数：" + Debug::WithoutSecrets(data));
  co_await Post(std::move(url), std::move(data), std::move(headerDic), std::move(callback));
}

Routine WebRequest_POSTBytes(std::string url, std::string bytes, Callback callback) {
  Debug::Log(Format("发起了Post请求,请求地址：{0}；请求参数：参数的长度: {1}", url, bytes.size()));
  co_await Post(std::move(url), std::move(bytes), {}, std::move(callback));
}

void WebClient_Post(const std::string& serverAddress, const std::filesystem::path& zipFile,
                    const std::string& fileName) {
  try {
    const HttpResponse response = Http::Fetch({Format("{0}upload_zip.php?platform={1}", serverAddress, fileName),
                                               "POST",
                                               {{kContentType, "binary/octet-stream"}},
                                               Files::Read(zipFile)});
    // Thrown so that an error in the response ends in the same handler as an exception from the
    // steps above. The caller learns of neither.
    if (!response.error.empty()) throw std::runtime_error(response.error);
    Debug::Log("14.上传至服务端成功!!");
  } catch (const std::exception& exception) {
    Debug::LogError(std::string("14.上传服务器出现错误：") + exception.what());
  }
}

}  // namespace WebRequestUtil

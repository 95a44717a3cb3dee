/*
 * Sends a text to a translation service over HTTP and reports the outcome. Translate builds the
 * request and starts a coroutine, which waits for the response, has ReadAnswer extract the
 * translation, and ends in Finish for success and failure alike. Several requests may run at once,
 * each with its own data, so their results can arrive in any order.
 */
#include "game/chat/translator.h"

#include "base/debug.h"
#include "base/format.h"
#include "base/json.h"
#include "framework/game_config.h"
#include "framework/routine_util.h"
#include "framework/web_request_util.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/server_settings.h"
#include "platform/http.h"

namespace Translator {
namespace {

/// One request in flight, with its own buffer.
struct TranslateData {
  // Handed back with the result, so that a listener can tell which request has ended.
  std::string sourceText;
  Callback callback;
  HttpRequest requset;
};

void Finish(const TranslateData& data, bool success, const std::string& result) {
  if (data.callback) data.callback(success, data.sourceText, result);
  Event_TranslateFinish.Raise(success, data.sourceText, result);
}

// The data is taken by value so that it lives in the coroutine's own frame. Translate returns
// while the request is still running, and a reference to its local would dangle.
Routine HttpCallback(TranslateData data) {
  HttpResponse response;
  co_await WebRequestUtil::Send(data.requset, response);
  const std::optional<std::string> translation = response.Ok() ? ReadAnswer(response.body) : std::nullopt;
  if (translation) {
    Debug::Log(Format("翻译完成：{0} --> {1}", data.sourceText, *translation));
    Finish(data, true, *translation);
  } else {
    // A response that succeeded but could not be read carries no error of its own, so it gets a
    // fixed text.
    const std::string error = response.error.empty() ? "unreadable answer" : response.error;
    Debug::LogWarning("翻译URL：" + data.requset.url + "自动翻译出错：" + error);
    Finish(data, false, error);
  }
}

std::string Host() {
  if (ServerSettings::translateHost.empty()) return LaunchMgr::WebServerAddress();
  // The configured host is a format pattern into which the domain suffix is filled, not
  // necessarily a finished address.
  return Format(ServerSettings::translateHost, Domain());
}

}  // namespace

const std::string& Domain() {
  // Worked out on the first call and kept for the life of the process; a later change of the
  // device's country has no effect.
  static const std::string domain = [] {
    const std::string country = QVNativeBridge::GetDeviceCountry();
    std::string suffix = !GameConfig::IsPublish() && (country == "CN" || country == "cn") ? "cn" : "com";
    Debug::Log("翻译域名后缀切换为:" + suffix);
    return suffix;
  }();
  return domain;
}

std::string RequestAddress(const std::string& sourceText, const std::string& language) {
  // Both values are escaped, since an ampersand or a space in the text would otherwise break up
  // the query.
  return Format("{0}/translate_a/single?client=gtx&sl=auto&tl={1}&dt=t&q={2}", Host(), Http::Escape(language),
                Http::Escape(sourceText));
}

void Translate(const std::string& sourceText, const std::string& language, Callback callback) {
  if (sourceText.empty()) return;
  // Nothing of the device's own credentials goes to the service.
  TranslateData data{
      .sourceText = sourceText,
      .callback = std::move(callback),
      .requset = {.url = RequestAddress(sourceText, language),
                  .headers = {
                      {"Accept",
                       "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/"
                       "apng,*/*;q=0.8"},
                      {"Accept-Encoding", "gzip, deflate"},
                      {"Accept-Language", "en-US,en;q=0.9,zh-CN;q=0.8,zh;q=0.7,zh-TW;q=0.6,ko;q=0.5,ja;q=0.4"},
                      {"User-Agent",
                       "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                       "Chrome/63.0.3239.132 Safari/537.36"},
                  }}};
  RoutineUtil::DoRoutine(HttpCallback(std::move(data)));
}

std::optional<std::string> ReadAnswer(const std::string& body) {
  const auto answer = Json::TryParse(body);
  // The answer must be an array whose first element is the array of segments, each of them an
  // array that starts with its translated text. [[["Hello ","x"],["world","y"]]] gives "Hello
  // world".
  if (!answer || !answer->IsArray() || answer->AsArray().empty() || !answer->AsArray()[0].IsArray()) {
    return std::nullopt;
  }
  std::string joined;
  for (const Json& segment : answer->AsArray()[0].AsArray()) {
    // One malformed segment rejects the whole answer, so that a translation with a gap is not
    // passed off as complete.
    if (!segment.IsArray() || segment.AsArray().empty() || !segment.AsArray()[0].IsString()) return std::nullopt;
    joined += segment.AsArray()[0].AsString();
  }
  return joined;
}

}  // namespace Translator

// HTTP requests as routines: `RoutineUtil::DoRoutine(WebRequestUtil::WebRequest_Get(url, {}, callback))`.
// The callback runs on the main thread, also for a request that failed, and judges the outcome itself.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/routine.h"
#include "platform/http.h"

namespace WebRequestUtil {

using Callback = std::function<void(const HttpResponse& response)>;
/// Names and values, in order.
using Pairs = std::vector<std::pair<std::string, std::string>>;

/// The pairs become the query as they are, without escaping.
Routine WebRequest_Get(std::string url, Pairs param, Callback callback);
Routine WebRequest_Get(std::string url, Pairs param, Pairs headerDic, Callback callback);

/// Posts JSON text. The log shows it without its credentials.
Routine WebRequest_POST(std::string url, std::string data, Callback callback);
Routine WebRequest_POST(std::string url, std::string data, Pairs headerDic, Callback callback);
/// Posts bytes under the same content type, and logs only their number.
Routine WebRequest_POSTBytes(std::string url, std::string bytes, Callback callback);

/// For routines: `co_await Send(request, response)`, which logs nothing.
Routine Send(HttpRequest request, HttpResponse& response);

/// Uploads a file, and blocks until that has ended.
void WebClient_Post(const std::string& serverAddress, const std::filesystem::path& zipFile,
                    const std::string& fileName);

}  // namespace WebRequestUtil

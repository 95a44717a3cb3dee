/*
 * Runs HTTP requests with libcurl, on the calling thread or on a pool of background workers. Both
 * ways end in the same function, which fills a progress record through curl's callbacks. For a
 * background call the record is shared by the caller's object and the worker: the worker writes
 * the response and sets `done` last, and the caller may read the response only after that. In the
 * other direction, destroying the call sets `abandoned`, which a callback polls to stop the
 * transfer.
 */
#include "platform/http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/worker_pool.h"

// Held by shared pointers on both sides, so a worker can go on writing after its HttpCall is
// destroyed.
struct HttpCall::Progress {
  HttpResponse response;  ///< The worker's until `done`.
  std::atomic<int64_t> bytesReceived = 0;
  std::atomic<bool> abandoned = false;
  std::atomic<bool> done = false;
};

namespace {

using Progress = HttpCall::Progress;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

constexpr size_t kParallelRequests = 6;
// 536,870,912 bytes, counted after curl has decoded the body.
constexpr size_t kMaxBodyBytes = size_t{512} << 20;
constexpr long kMaxRedirects = 8;
constexpr int kFirstErrorStatus = 400;

/// Set as the program ends, so that it does not wait for a slow server.
std::atomic<bool> shuttingDown = false;

WorkerPool& Workers() {
  static struct Owner {
    // A destructor's body runs before the members are destroyed, so running transfers see the flag
    // before the pool begins to end.
    ~Owner() { shuttingDown = true; }
    WorkerPool pool{kParallelRequests};
  } owner;
  return owner.pool;
}

size_t Collect(char* bytes, size_t /*one*/, size_t count, void* target) {
  auto* progress = static_cast<Progress*>(target);
  // Taking fewer bytes than were offered makes curl end the transfer with an error, so the body
  // never grows past the limit.
  if (progress->response.body.size() + count > kMaxBodyBytes) return 0;
  progress->response.body.append(bytes, count);
  progress->bytesReceived += count;
  return count;
}

// Curl calls this regularly even while no bytes arrive, and a result other than 0 aborts the
// transfer.
int ShouldStop(void* progress, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return shuttingDown || static_cast<Progress*>(progress)->abandoned;
}

// A line break inside a name or value would end that header and begin another.
bool BreaksALine(const HttpRequest& request) {
  return std::ranges::any_of(request.headers, [](const auto& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
  });
}

/// Given to the client itself, which then also decodes the answer.
bool IsAcceptEncoding(const std::pair<std::string, std::string>& header) {
  return ::strcasecmp(header.first.c_str(), "Accept-Encoding") == 0;
}

HeaderList HeadersOf(const HttpRequest& request) {
  // Without the empty header a large body would wait for the server's leave.
  HeaderList list(curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
  for (auto header = request.headers.begin(); header != request.headers.end(); ++header) {
    const auto sameName = [&](const auto& other) {
      return ::strcasecmp(other.first.c_str(), header->first.c_str()) == 0;
    };
    // A header is skipped when a later one has the same name, whatever the case: of "A: 1", "B:
    // 2", "a: 3" the last two are sent.
    if (std::any_of(header + 1, request.headers.end(), sameName) || IsAcceptEncoding(*header)) continue;
    // Curl copies the text, and the list already has a first entry, so its head stays the same and
    // the result can be dropped.
    curl_slist_append(list.get(), fmt::format("{}: {}", header->first, header->second).c_str());
  }
  return list;
}

void Configure(CURL* curl, const HttpRequest& request) {
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began with https may not be redirected to plain http.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its timeouts, which would not do with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  for (const auto& header : request.headers) {
    if (IsAcceptEncoding(header)) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, header.second.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.patience.count()));
  // Together with the limit of one byte a second below, this ends a silent transfer. There is no
  // limit on the whole time, so a long download goes on while bytes keep coming.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.patience.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // No proxy can reach a server on this machine.
  if (request.url.substr(request.url.find(':') + 1).starts_with("//127.0.0.1:"))
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  if (request.method == "GET") return;
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  // Curl keeps this pointer without copying, so the request must outlive the transfer. Setting it
  // also makes the method POST, and the next line then changes only the method's name.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  if (request.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

void Perform(const HttpRequest& request, Progress& progress) {
  HttpResponse& response = progress.response;
  // A static local is initialized once even when several workers arrive together, and its result
  // is kept for later requests.
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (started != CURLE_OK || !curl || BreaksALine(request)) {
    response.error = "The request could not be built";
    return;
  }
  const HeaderList headers = HeadersOf(request);
  Configure(curl.get(), request);
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &progress);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, ShouldStop);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &progress);
  // Curl calls ShouldStop only when this is switched off.
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);

  if (const CURLcode result = curl_easy_perform(curl.get()); result != CURLE_OK) {
    // The status stays 0 here, though the body may already hold the part that came.
    response.error = curl_easy_strerror(result);
    return;
  }
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  // The body is kept too, so a 404 gives the error "HTTP 404" along with the server's page. A 204
  // has no error, yet Ok() is false for it.
  if (status >= kFirstErrorStatus) response.error = fmt::format("HTTP {}", status);
}

}  // namespace

HttpCall::HttpCall(HttpRequest request) : progress_(std::make_shared<Progress>()) {
  Workers().Post([request = std::move(request), progress = progress_] {
    // A call that was abandoned while it waited in the queue never reaches the network.
    if (!progress->abandoned) Perform(request, *progress);
    progress->done = true;
  });
}

HttpCall::~HttpCall() { progress_->abandoned = true; }

bool HttpCall::Done() const { return progress_->done; }

int64_t HttpCall::BytesReceived() const { return progress_->bytesReceived; }

const HttpResponse& HttpCall::Response() const {
  if (!Done()) throw std::logic_error("the HTTP call has not ended");
  return progress_->response;
}

HttpResponse Http::Fetch(const HttpRequest& request) {
  Progress progress;
  Perform(request, progress);
  return std::move(progress.response);
}

std::string Http::Escape(std::string_view text) {
  // Curl takes a length of 0 as a request to measure the text itself, which an empty view may not
  // allow.
  if (text.empty()) return {};
  const std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  return escaped.get();
}

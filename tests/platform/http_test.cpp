/*
 * Runs HTTP requests against local httplib servers, once through HttpCall and otherwise through
 * Http::Fetch, which hands back its response directly. The call is looked at only after the count
 * of work in flight has dropped to zero. Each Serving is declared after the server it refers to,
 * so it is destroyed first.
 */
#include "platform/http.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/work_in_flight.h"
#include "support/serving.h"

using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

TEST(Http, ACallCarriesBytesAndHeadersAndCountsAsWork) {
  httplib::Server server;
  server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
  });
  const Serving serving(server);

  // The two header names differ only in case, and the value given last must win. The s suffix
  // keeps the zero byte, at which a plain literal would end.
  const HttpCall call({serving.Url("/echo"), "POST", {{"Content-Type", "first"}, {"content-type", "last"}}, "a\0b"s});
  while (WorkInFlight::Count() > 0) std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(call.Done());
  EXPECT_TRUE(call.Response().Ok());
  EXPECT_EQ(call.Response().body, "last|a\0b"s);
  // Five bytes of "last|" and three of "a\0b" make 8.
  EXPECT_EQ(call.BytesReceived(), 8);
}

TEST(Http, EveryFailureEndsWithAReason) {
  httplib::Server server;
  server.Get("/away", [](const auto&, httplib::Response& response) { response.set_redirect("file:///etc/passwd"); });
  const Serving serving(server);

  // The number is the expected status: 404 comes from the server, while 0 means that the request
  // ended without a usable answer.
  const std::pair<HttpRequest, int> cases[] = {
      {{serving.Url("/missing")}, 404},
      {{"http://127.0.0.1:1/"}, 0},
      {{"file:///etc/passwd"}, 0},
      {{serving.Url("/away")}, 0},
      {{serving.Url("/missing"), "GET", {{"Authorization", "x\r\nInjected: 1"}}}, 0},
  };
  for (const auto& [request, status] : cases) {
    const HttpResponse response = Http::Fetch(request);
    EXPECT_EQ(response.status, status) << request.url;
    EXPECT_NE(response.error, "") << request.url;
    EXPECT_EQ(response.body, "") << request.url;
  }
}

TEST(Http, ASelfSignedCertificateIsRefused) {
  const Files::TempFolder folder;
  const std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
  // The -nodes option leaves the key unencrypted, so the server can load it without a passphrase.
  ChildProcess openssl({"openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1", "-out",
                        certificate, "-keyout", key},
                       ChildProcess::Capture::OutputAndErrors);
  ASSERT_EQ(openssl.Wait(30s), 0);
  httplib::SSLServer server(certificate.c_str(), key.c_str());
  const Serving serving(server);

  const HttpResponse response = Http::Fetch({serving.Url("/", "https")});
  EXPECT_EQ(response.status, 0);
  EXPECT_THAT(response.error, testing::HasSubstr("certificate"));
}

}  // namespace

/*
 * Speaks the framed protocol over a blocking socket as one signed-in user. Each constructor looks
 * up the port through a web call, connects and sends the login as an ordinary command, so a
 * constructed client has passed the sign-in. Every command then goes through `AskBytes`, which
 * reads until its own reply comes and files each other frame as a push. Nothing reads the socket
 * in between, so the push queries tell only what earlier calls came across.
 */
#include "support/server/wire_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include "base/strings.h"
#include "support/server/raw_clients.h"

void WireClient::Connect(TestServer& server, const std::string& service, const std::string& from) {
  // Only the port, the part after the colon, is used of the address that the version answer gives.
  const Json version = server.CallWeb("/api/v1/tool/check-version/");
  const auto address = Strings::Split(version["data"]["connect"]["server"][service].AsString(), ':');
  socket_ = ConnectFrom(from, std::stoi(address[1]));
}

WireClient::WireClient(TestServer& server, const TestUser& user, network::ChatLoginEvent login, const std::string& from)
    : server_(&server), userId_(user.Id()) {
  Connect(server, "chat_address", from);
  login.set_userid(user.Id());
  login.set_token(user.Token());
  if (const int code = Ask(cmd::ChatLoginEvent, login); code != 0) {
    throw std::runtime_error("cannot sign in: " + std::to_string(code));
  }
}

WireClient::WireClient(TestServer& server, const TestUser& user, const std::string& service, const std::string& from)
    : server_(&server), userId_(user.Id()) {
  Connect(server, service, from);
  int code = 0;
  if (service == "chat_address") {
    network::ChatLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    code = Ask(cmd::ChatLoginEvent, login);
  } else {
    network::TokenLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    code = Ask(cmd::TokenLoginRequest, login);
  }
  if (code != 0) throw std::runtime_error("cannot sign in: " + std::to_string(code));
}

WireClient::~WireClient() { ::close(socket_); }

int WireClient::Ask(int command, const Schema::Record& request, std::string* body) {
  return AskBytes(command, request.SerializeAsString(), body);
}

int WireClient::AskBytes(int command, const std::string& body, std::string* reply) {
  // The flow number ties a reply to its request. It starts at 1 and is raised before use, so the
  // commands go out as 3, 5, 7.
  const int flow = nextFlow_ += 2;
  const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
  // Without MSG_NOSIGNAL, a send on a closed connection would raise SIGPIPE and end the test's
  // process instead of throwing here.
  if (::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
    throw std::runtime_error("the socket closed");
  }
  for (char bytes[65536];;) {
    const ssize_t read = ::recv(socket_, bytes, sizeof bytes, 0);
    if (read <= 0) throw std::runtime_error("the socket closed");
    for (MsgData& frame : codec_.Decode({bytes, static_cast<size_t>(read)})) {
      if (frame.flow == flow) {
        // Must come before the body is moved out below.
        if (frame.responseCode == network::StatusSuccess) server_->KeepHandedOutMatch(userId_, command, frame.data);
        if (reply) *reply = std::move(frame.data);
        return frame.responseCode;
      }
      ++pushes_[frame.cmd];
      pushedBytes_[frame.cmd] += static_cast<int64_t>(frame.data.size());
      // Copies the body, since the next line moves it away.
      if (const auto kept = kept_.find(frame.cmd); kept != kept_.end()) kept->second.push_back(frame.data);
      lastPushes_[frame.cmd] = std::move(frame.data);
    }
  }
}

int WireClient::Pushes(int command) const { return pushes_.contains(command) ? pushes_.at(command) : 0; }

int64_t WireClient::PushedBytes(int command) const {
  return pushedBytes_.contains(command) ? pushedBytes_.at(command) : 0;
}

// The lookup creates an empty list, and that entry is what makes `AskBytes` keep the bodies.
void WireClient::KeepPushes(int command) { kept_[command]; }

// Leaves an empty list behind, so later pushes are still kept.
std::vector<std::string> WireClient::TakePushes(int command) { return std::exchange(kept_[command], {}); }

std::string WireClient::LastPush(int command) const {
  return lastPushes_.contains(command) ? lastPushes_.at(command) : std::string();
}

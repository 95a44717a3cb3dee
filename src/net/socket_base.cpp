/*
 * Moves a stream through its states and tells listeners of each change. A connection, whether made
 * by `SocketClient` or accepted by `SocketServer`, ends up in `OnConnected`, which starts the
 * first read; each later read is started by the one before it. Failures of an open stream go
 * through `Close`, which tears the socket down and then raises `Disconnected`.
 */
#include "net/socket_base.h"

#include "base/debug.h"

std::string_view ToString(SocketState state) {
  // In the order of `SocketState`, whose value is the index: `Connecting` is 3. A state added
  // there needs its name at the same place here.
  constexpr std::string_view kNames[] = {"Closed", "Closing", "Connected", "Connecting", "Listening"};
  return kNames[static_cast<int>(state)];
}

int SocketBase::LocalPort() const {
  if (listener_) return listener_->Port();
  const std::optional<EndPoint> local = socket_.Local();
  return local ? local->port : -1;
}

std::vector<std::string> SocketBase::LocalIP() { return Tcp::Resolve(Tcp::HostName()); }

void SocketBase::Send(std::string bytes) {
  if (bytes.empty()) return OnErrorReceived("Send", "data cannot be empty");
  if (!socket_.IsOpen()) return OnErrorReceived("Sending", "the socket is not connected");
  socket_.Send(std::move(bytes), [this](std::error_code error) { SendCallback(error); });
}

void SocketBase::SendCallback(std::error_code error) {
  if (!error) return;
  // A reset by the other side counts as an ordinary end, so `ErrorReceived` is not raised.
  if (error == std::errc::connection_reset) return Close("Remote Socket Closed");
  Close("Socket Send Exception");
  OnErrorReceived("Socket Send", error.message());
}

void SocketBase::Receive() {
  socket_.Receive([this](std::error_code error, std::string_view bytes) { ReceiveCallback(error, bytes); });
}

void SocketBase::ReceiveCallback(std::error_code error, std::string_view bytes) {
  if (error) {
    Debug::Log(Format("socket exception：errorCode:{0}；errorMessage:{1}", error.value(), error.message()));
    return FailReceiving(error.message());
  }
  // No error and no bytes means that the other side has ended the stream.
  if (bytes.empty()) return Close("Receive 0 byte data");
  Receive();  // First, so that a listener may close or reconnect.
  try {
    if (DataArrived) DataArrived(bytes);
  } catch (const std::exception& failure) {
    // If the listener closed the socket before it threw, `Close` does nothing, but the error is
    // still reported.
    FailReceiving(failure.what());
  }
}

void SocketBase::FailReceiving(const std::string& error) {
  Close("Socket Receive Exception");
  OnErrorReceived("Socket Receive", error);
}

void SocketBase::Close(const std::string& reason) {
  // Also stops a `StateChanged` listener that calls `Close` again during `Closing`, which would
  // otherwise raise `Disconnected` twice.
  if (state_ == SocketState::Closed || state_ == SocketState::Closing) return;
  OnChangeState(SocketState::Closing);
  CloseSliently();
  // The state is `Closed` already; this call is for the event, which `CloseSliently` does not
  // raise.
  OnChangeState(SocketState::Closed);
  Disconnected.Raise(reason);
}

void SocketBase::CloseSliently() {
  socket_.Close();
  listener_.reset();
  state_ = SocketState::Closed;
}

void SocketBase::SetKeepAlive() {
  if (const std::error_code error = socket_.SetKeepAlive(KeepAliveInactivity, KeepAliveInterval)) {
    OnErrorReceived("Keep Alive", error.message());
  }
}

void SocketBase::OnChangeState(SocketState state) {
  state_ = state;
  StateChanged.Raise(state);
}

void SocketBase::OnConnected() {
  Receive();
  OnChangeState(SocketState::Connected);
  Connected.Raise(socket_.Remote().value_or(EndPoint{}));
}

void SocketClient::Connect(const EndPoint& remote) {
  if (State() == SocketState::Connected) return;
  // A `StateChanged` listener that calls `Connect` again during `Connecting` ends here: the
  // attempt is closed, and the outer call then sees `Closed` and returns before it uses the
  // socket.
  if (State() != SocketState::Closed) {
    OnErrorReceived("Connect", Format("Cannot connect socket is {0}", State()));
    return Close("Connect Exception");
  }
  OnChangeState(SocketState::Connecting);
  if (State() != SocketState::Connecting) return;  // A listener has closed it.

  ConnectCallback(socket_.Connect(remote, connectTimeout_));
}

void SocketClient::ConnectCallback(std::error_code error) {
  if (!error) return OnConnected();
  if (error == std::errc::timed_out) {
    OnErrorReceived("Connect", "Timeout");
    return Close("Connect Timeout");
  }
  Close("Socket Connect Exception");
  OnErrorReceived("Socket Connect", error.message());
}

void SocketServer::Listen(int port) try {
  // Drops an earlier listener or connection without events. If the new listener cannot be made,
  // the state stays `Closed`.
  CloseSliently();
  listener_ = std::make_unique<TcpListener>(EndPoint{"0.0.0.0", port},
                                            [this](TcpSocket accepted) { AcceptCallback(accepted); });
  OnChangeState(SocketState::Listening);
} catch (const std::system_error& failure) {
  OnErrorReceived("Listen", failure.what());
}

void SocketServer::AcceptCallback(TcpSocket& accepted) { ConnectionRequested.Raise(accepted); }

void SocketServer::Accept(TcpSocket& accepted) {
  if (State() != SocketState::Listening) {
    return OnErrorReceived("Accept", Format("Cannot accept socket is {0}", State()));
  }
  // One connection is enough. From here `LocalPort` answers for the connected socket.
  listener_.reset();
  socket_ = std::move(accepted);
  OnConnected();
}

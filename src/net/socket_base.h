// A TCP stream that reports all that happens to it through events, and never throws. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "net/socket_state.h"
#include "platform/tcp.h"

class SocketBase {
 public:
  static constexpr std::chrono::milliseconds KeepAliveInactivity{500};
  static constexpr std::chrono::milliseconds KeepAliveInterval{100};

  SocketBase() = default;
  SocketBase(const SocketBase&) = delete;
  SocketBase& operator=(const SocketBase&) = delete;

  Event<const EndPoint&> Connected;
  /// With the reason given to `Close`.
  Event<const std::string&> Disconnected;
  Event<SocketState> StateChanged;
  /// With the step that failed and the error.
  Event<std::string_view, const std::string&> ErrorReceived;
  /// Gets each received chunk. If it throws, the stream cannot be trusted any more and is closed.
  std::function<void(std::string_view bytes)> DataArrived;

  SocketState State() const { return state_; }
  /// -1 while there is none.
  int LocalPort() const;
  static std::vector<std::string> LocalIP();

  /// Frames leave in the order of the calls.
  void Send(std::string bytes);
  /// Does nothing when it is closed already.
  void Close(const std::string& reason);
  /// Raises no event.
  void CloseSliently();
  void SetKeepAlive();

 protected:
  void OnChangeState(SocketState state);
  /// Starts to use `socket_`, which is connected.
  void OnConnected();
  void OnErrorReceived(std::string_view function, const std::string& error) { ErrorReceived.Raise(function, error); }

  TcpSocket socket_;
  std::unique_ptr<TcpListener> listener_;

 private:
  void Receive();
  void SendCallback(std::error_code error);
  void ReceiveCallback(std::error_code error, std::string_view bytes);
  void FailReceiving(const std::string& error);

  SocketState state_ = SocketState::Closed;
};

class SocketClient : public SocketBase {
 public:
  explicit SocketClient(std::chrono::milliseconds connectTimeout = std::chrono::seconds(30))
      : connectTimeout_(connectTimeout) {}

  /// Blocks until it is connected, has failed or the time is up.
  void Connect(const EndPoint& remote);

 private:
  /// The end of a connect, with the platform's error or none.
  void ConnectCallback(std::error_code error);

  std::chrono::milliseconds connectTimeout_;
};

/// Listens until it accepts one connection, and then is that connection.
class SocketServer : public SocketBase {
 public:
  /// A listener takes the socket by passing it to `Accept`; otherwise it is closed.
  Event<TcpSocket&> ConnectionRequested;

  void Listen(int port);
  void Accept(TcpSocket& accepted);

 private:
  /// A connection has come in: the listeners are asked to take it.
  void AcceptCallback(TcpSocket& accepted);
};

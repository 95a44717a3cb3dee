#include "support/server/raw_clients.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

int ConnectFrom(const std::string& source, int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
  ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local), 0) << source;
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return socket;
}

server::PrivateChatSaveData FullPrivateHistory(int owner, int firstPartner) {
  server::PrivateChatSaveData history;
  history.set_userid(owner);
  for (int partner = 0; partner < 100; ++partner) {
    data::PrivateChatItem& conversation = *history.add_list();
    conversation.set_userid(firstPartner + partner);
    for (int line = 0; line < 100; ++line) {
      data::FriendChatItem& item = *conversation.add_chat();
      item.set_type(data::ChatMessageTypeText);
      item.set_messages(std::string(100, 'a' + line % 26));
      item.set_time(partner * 1000 + line);
      item.set_request(line % 2 == 0);
    }
  }
  return history;
}

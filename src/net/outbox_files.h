// The outbox on disk: one file for each message that the server has not answered yet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

/// Plain requests count 1, 3, 5... and outbox messages 2, 4, 6...
inline constexpr int kFlowStep = 2;

struct OutboxMessage {
  int flow = 0;
  int command = 0;
  std::string body;      ///< Without substitution.
  std::string typeName;  ///< As `Schema::TypeName` gives it.

  /// Ends with a check of the bytes before it.
  std::string ToBytes() const;
  /// Throws when the bytes end too early or do not match their check. Bytes without a check, as older files are, pass.
  static OutboxMessage FromBytes(std::string_view bytes);
};

/// The folder of one user and one connection. Failures are logged.
class OutboxFiles {
 public:
  OutboxFiles(int uid, std::string connectionName);

  void SaveSentMessage(const OutboxMessage& message) const;
  void RemoveCachedMessage(int flow) const;
  void RemoveAll() const;
  /// The unbroken run of messages that follows the server's save index. Every other file is deleted.
  std::vector<OutboxMessage> LoadLocalMessage(int serverFlow) const;

 private:
  Files::Path PathOf(int flow) const;
  /// By the number in their names.
  std::vector<Files::Path> List() const;

  std::string name_;
  Files::Path cacheDirectory_;
};

// Reads the web server's JSON answers. A number or a flag may also come as a text.
#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "network.pb.h"

/// What every answer is wrapped in.
struct WebReply {
  /// A body that is no JSON object, or has no code, reads as `StatusFailed`.
  static WebReply Parse(std::string_view body);

  int code = network::StatusFailed;
  Json data;
};

/// None when a member is missing or malformed.
std::optional<network::GetVersionControlResponse> ReadVersionControl(const Json& data);
/// Empty when any entry is malformed.
network::GetAnnouncementResponse ReadAnnouncements(const Json& data);

/// What is missing stays blank.
struct TokenAnswer {
  std::string token;
  int userId = 0;
  std::string registerVersion;
  std::string birthday;
};
TokenAnswer ReadToken(const Json& data);

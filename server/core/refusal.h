// Turning a request down. Whatever it had changed is rolled back, and the client gets the code.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

#include "network.pb.h"
#include "schema/records.h"

/// Its text names the code and the line that refused.
struct Refusal : std::runtime_error {
  Refusal(network::Status code, std::string body, std::source_location where);

  network::Status code;
  std::string body;
};

[[noreturn]] void Refuse(network::Status code, std::source_location where = std::source_location::current());
/// For the few refusals that carry a reply.
[[noreturn]] void Refuse(network::Status code, const Schema::Record& reply,
                         std::source_location where = std::source_location::current());

/// Refuses unless the condition, which may be a pointer or an optional, holds.
template <class Condition>
void Require(const Condition& condition, network::Status code,
             std::source_location where = std::source_location::current()) {
  if (!condition) Refuse(code, where);
}

/// A client's message, without the fields that the schema lacks: a handler that keeps or passes on what it was sent
/// keeps nothing that nobody reads.
template <class Record>
Record ParseOrRefuse(std::string_view bytes) {
  Record record;
  Require(Schema::ParseKnownInto(record, bytes), network::StatusProtoError);
  return record;
}

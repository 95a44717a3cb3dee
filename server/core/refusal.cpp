#include "server/core/refusal.h"

#include "base/format.h"

Refusal::Refusal(network::Status code, std::string body, std::source_location where)
    : std::runtime_error(Format("Refused with {0} at {1}:{2}", network::Status_Name(code),
                                std::filesystem::path(where.file_name()).filename().string(), where.line())),
      code(code),
      body(std::move(body)) {}

void Refuse(network::Status code, std::source_location where) { throw Refusal(code, {}, where); }

void Refuse(network::Status code, const Schema::Record& reply, std::source_location where) {
  throw Refusal(code, reply.SerializeAsString(), where);
}

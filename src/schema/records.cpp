#include "schema/records.h"

#include <google/protobuf/util/json_util.h>

#include <cctype>
#include <limits>

#include "api.pb.h"
#include "client.pb.h"
#include "config.pb.h"
#include "data.pb.h"
#include "mq.pb.h"
#include "network.pb.h"
#include "recharge.pb.h"
#include "server.pb.h"

namespace Schema {
namespace {

struct SchemaFile {
  std::string_view prefix;
  const google::protobuf::Descriptor* (*anyRecord)();
};

// Naming one record of each file keeps that file in the executable. A lookup in protobuf's own registry would miss the
// files that the linker dropped as unused.
constexpr SchemaFile kFiles[] = {
    {"Api.", &api::LoginEvent::descriptor},
    {"Client.", &client::TutorialData::descriptor},
    {"Config.", &config::Item::descriptor},
    {"Data.", &data::GameData::descriptor},
    {"Mq.", &mq::Chat::descriptor},
    {"Network.", &network::TokenLoginEvent::descriptor},
    {"Recharge.", &recharge::OrderItemInfo::descriptor},
    {"Server.", &server::CommonRequest::descriptor},
};

const google::protobuf::Descriptor* FindType(std::string_view typeName) {
  for (const auto& [prefix, anyRecord] : kFiles) {
    if (typeName.starts_with(prefix)) {
      return anyRecord()->file()->FindMessageTypeByName(std::string(typeName.substr(prefix.size())));
    }
  }
  return nullptr;
}

}  // namespace

bool ParseInto(Record& record, std::string_view bytes) {
  constexpr std::size_t kMaxBytes = std::numeric_limits<int>::max();
  if (bytes.size() <= kMaxBytes && record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return true;
  record.Clear();
  return false;
}

namespace {

/// Whether a record of that type may hold others, in whose fields unknown ones may lie too.
bool HoldsRecords(const google::protobuf::Descriptor& type) {
  for (int field = 0; field < type.field_count(); ++field) {
    if (type.field(field)->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) return true;
  }
  return false;
}

}  // namespace

bool ParseKnownInto(Record& record, std::string_view bytes) {
  if (!ParseInto(record, bytes)) return false;
  // A walk of all fields, which costs a small request more than its parsing, only where records lie within.
  if (HoldsRecords(*record.GetDescriptor())) {
    record.DiscardUnknownFields();
  } else if (const google::protobuf::Reflection& fields = *record.GetReflection();
             !fields.GetUnknownFields(record).empty()) {
    // Asked for a change while there are none, the set is made anew for each request, and let go with it.
    fields.MutableUnknownFields(&record)->Clear();
  }
  return true;
}

std::string TypeName(const Record& record) {
  std::string name = record.GetTypeName();
  name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
  return name;
}

std::unique_ptr<Record> Create(std::string_view typeName) {
  const auto* type = FindType(typeName);
  if (!type) return nullptr;
  return std::unique_ptr<Record>(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

std::unique_ptr<Record> Parse(std::string_view typeName, std::string_view bytes) {
  auto record = Create(typeName);
  if (record && !ParseInto(*record, bytes)) record.reset();
  return record;
}

std::string TextForm(const Record& record) {
  std::string json;
  const auto status = google::protobuf::util::MessageToJsonString(record, &json);
  return status.ok() ? json : "<" + TypeName(record) + ": " + status.ToString() + ">";
}

}  // namespace Schema

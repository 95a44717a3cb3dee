#include "server/core/accounts_alike.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Saved = network::GetLoginDataResponse;
using google::protobuf::internal::WireFormatLite;

/// Each field of a record's bytes with its tag, by its number, in the order in which they lie.
std::vector<std::pair<int, std::string_view>> FieldsOf(std::string_view bytes) {
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  std::vector<std::pair<int, std::string_view>> fields;
  for (int at = 0; const uint32_t tag = input.ReadTag(); at = input.CurrentPosition()) {
    if (!WireFormatLite::SkipField(&input, tag)) throw std::logic_error("a saved game whose bytes do not parse");
    fields.emplace_back(WireFormatLite::GetTagFieldNumber(tag), bytes.substr(at, input.CurrentPosition() - at));
  }
  return fields;
}

bool IsShaped(int field) { return field == Saved::kBaseFieldNumber || field == Saved::kTrophyFieldNumber; }

}  // namespace

User AccountsAlike::Create(const Shape& shape) {
  Saved own;
  if (!first_) {
    first_ = Users::Create({});
    // Before it is shaped.
    bytes_ = first_->SavedBytes();
    if (!saved_.ParseFromString(bytes_)) throw std::logic_error("a new saved game that does not parse");
    base_ = saved_.base();
    trophies_ = saved_.trophy();
    rest_ = FieldsOf(bytes_);
    std::erase_if(rest_, [](const Field& field) { return IsShaped(field.first); });
    *own.mutable_base() = base_;
    own.set_trophy(trophies_);
    shape(own);
    first_->Base() = own.base();
    first_->SetTrophy(own.trophy());
    return *first_;
  }
  *own.mutable_base() = base_;
  own.set_trophy(trophies_);
  shape(own);
  // The fields in the order of their numbers, as the store lays out what it writes.
  const std::string shaped = Store::BytesOf(own);
  std::vector<Field> fields = FieldsOf(shaped);
  fields.insert(fields.end(), rest_.begin(), rest_.end());
  std::ranges::stable_sort(fields, {}, &Field::first);
  std::string bytes;
  bytes.reserve(bytes_.size() + shaped.size());
  for (const Field& field : fields) bytes += field.second;
  // As those bytes give it, for the indexes.
  *saved_.mutable_base() = own.base();
  saved_.set_trophy(own.trophy());
  return Users::CreateLike(*first_, saved_, bytes);
}

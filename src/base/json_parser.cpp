// The only file that sees Boost.JSON.
#include <boost/json/basic_parser_impl.hpp>
#include <charconv>

#include "base/json.h"

namespace {

/// Builds a Json from the parser's events. Finished values wait on a stack until their container closes.
class JsonBuilder {
 public:
  using Error = boost::json::error_code;
  using Text = boost::json::string_view;

  static constexpr size_t max_object_size = SIZE_MAX;
  static constexpr size_t max_array_size = SIZE_MAX;
  static constexpr size_t max_key_size = SIZE_MAX;
  static constexpr size_t max_string_size = SIZE_MAX;

  // Valid only after a successful parse, when the containers have folded their parts together and
  // the root alone is left on the stack.
  Json TakeResult() { return std::move(values_.back()); }

  bool on_null(Error&) { return Push({}); }
  bool on_bool(bool value, Error&) { return Push(value); }
  bool on_int64(int64_t value, Text, Error&) { return Push(value); }
  // The parser calls this only for integers above the int64_t range; as a double,
  // 18446744073709551615 becomes 18446744073709551616.
  bool on_uint64(uint64_t value, Text, Error&) { return Push(static_cast<double>(value)); }

  // The parser's own conversion can be off in the last digit, which shows when the battle truncates a time.
  bool on_double(double value, Text last, Error&) {
    // Earlier pieces of a split number already lie in parts_, so from_chars sees the whole
    // literal. If that is out of range, from_chars leaves value as the parser computed it.
    Append(last);
    std::from_chars(parts_.data(), parts_.data() + parts_.size(), value);
    return Push(value);
  }

  bool on_string(Text last, size_t, Error&) { return Append(last) && Push(parts_); }

  bool on_key(Text last, size_t, Error&) {
    Append(last);
    // Empties parts_ for the member's value, since a key does not pass through Push, which does
    // the clearing for values.
    names_.push_back(std::exchange(parts_, {}));
    return true;
  }

  bool on_array_end(size_t count, Error&) {
    Json::Array items(count);
    // The last element is on top of the stack, so the array fills from the back: for [1,2,3] the 3
    // goes to items[2] first.
    for (size_t i = count; i-- > 0;) items[i] = Pop(values_);
    return Push(std::move(items));
  }

  bool on_object_end(size_t count, Error&) {
    Json::Object members(count);
    // An inner object has already popped its own names when it closed, so the top count entries of
    // both stacks belong to this one.
    for (size_t i = count; i-- > 0;) members[i] = {Pop(names_), Pop(values_)};
    return Push(std::move(members));
  }

  bool on_number_part(Text part, Error&) { return Append(part); }
  bool on_string_part(Text part, size_t, Error&) { return Append(part); }
  bool on_key_part(Text part, size_t, Error&) { return Append(part); }
  bool on_document_begin(Error&) { return true; }
  bool on_document_end(Error&) { return true; }
  bool on_array_begin(Error&) { return true; }
  bool on_object_begin(Error&) { return true; }
  bool on_comment_part(Text, Error&) { return true; }
  bool on_comment(Text, Error&) { return true; }

 private:
  template <class T>
  static T Pop(std::vector<T>& stack) {
    T top = std::move(stack.back());
    stack.pop_back();
    return top;
  }

  bool Append(Text part) {
    parts_.append(part.data(), part.size());
    return true;
  }

  bool Push(Json value) {
    parts_.clear();
    values_.push_back(std::move(value));
    return true;
  }

  std::vector<Json> values_;
  std::vector<std::string> names_;
  std::string parts_;
};

}  // namespace

Json Json::Parse(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.empty()) throw JsonError("the text is empty");

  boost::json::parse_options options;
  options.allow_invalid_utf8 = true;  // one bad byte in a chat line must not cost the whole cache
  boost::json::basic_parser<JsonBuilder> parser(options);
  boost::json::error_code error;
  // False says that no more text follows, so a cut-off document such as "[1," is an error rather
  // than a wait for the rest.
  const size_t used = parser.write_some(false, text.data(), text.size(), error);
  // The parser stops after one complete value, so the x in "{} x" becomes an error here. The
  // reported position does not count a byte order mark removed above.
  if (!error && used < text.size()) error = boost::json::error::extra_data;
  if (error) throw JsonError(error.message() + " at byte " + std::to_string(used));
  return parser.handler().TakeResult();
}

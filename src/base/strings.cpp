/*
 * Cuts, joins and maps text byte by byte, changing the case of ASCII letters only, so the bytes of
 * other UTF-8 characters stay as they are. Trim returns a view into its argument, which must
 * outlive the result. Split, Words and the functions that build text return strings of their own.
 */
#include "base/strings.h"

#include <algorithm>

namespace Strings {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

std::string Mapped(std::string_view text, char (*map)(char)) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), map);
  return result;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  // For blank text the search gives npos, which min turns into the full length; below, npos + 1
  // wraps to 0, so the result is empty.
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  while (true) {
    const std::size_t end = text.find(separator);
    // Empty pieces are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty piece.
    pieces.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  while (!(text = Trim(text)).empty()) {
    text.remove_prefix(words.emplace_back(text.substr(0, text.find_first_of(kWhiteSpace))).size());
  }
  return words;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != &pieces.front()) text += separator;
    text += piece;
  }
  return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty from would match at 0 forever, hence the check. Inserted text is not searched again:
  // "aaa" with "aa" replaced by "b" gives "ba".
  for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ToLower(std::string_view text) { return Mapped(text, Lower); }
std::string ToUpper(std::string_view text) { return Mapped(text, Upper); }
bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

}  // namespace Strings

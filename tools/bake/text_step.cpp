// Joins the files of content/texts into the text table.
#include <fmt/format.h>

#include <array>
#include <map>
#include <set>

#include "bake/steps.h"
#include "base/json.h"
#include "base/strings.h"
#include "base/utf8.h"

namespace bake {
namespace {

/// The columns after the id. Each is the `name` of a row of the Language table.
constexpr std::array<std::string_view, 2> kLanguages{"English", "Chinese"};

// One row of the text table. The place is kept so that a repeated id can be reported with its
// first appearance, and the translations follow the order of kLanguages.
struct Text {
  Location where;
  std::array<std::string, kLanguages.size()> translations;
};

/// The numbers of the arguments that a text uses.
std::set<int> Placeholders(std::string_view text) {
  std::set<int> numbers;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    // A doubled brace stands for a literal one. Stepping over both lets "{{{0}" still yield 0.
    if (text.substr(open).starts_with("{{")) {
      ++open;
      continue;
    }
    // The number ends at a comma, a colon or the closing brace, so "{0} of {1:x}" yields 0 and 1.
    // Anything that does not parse as a number is ignored.
    const std::string_view inside = text.substr(open + 1, text.find_first_of(",:}", open) - open - 1);
    if (const auto number = Strings::Parse<int>(inside)) numbers.insert(*number);
  }
  return numbers;
}

void ReadLine(const std::string& line, const Location& where, std::map<int, Text>& texts) {
  if (!Utf8::IsValid(line)) throw Error(where, "the line is not UTF-8");
  const std::vector<std::string> columns = Strings::Split(line, '\t');
  const std::optional<int> id = Strings::Parse<int>(columns.front());
  if (!id || *id <= 0) throw Error(where, "expected a text id, then a tab before each language");
  if (columns.size() > kLanguages.size() + 1) throw Error(where, fmt::format("text {} has too many columns", *id));

  // If the id is taken, try_emplace leaves the earlier entry as it is, so its place can go into
  // the message.
  const auto [entry, isNew] = texts.try_emplace(*id, Text{where, {}});
  Text& text = entry->second;
  if (!isNew) throw Error(where, fmt::format("text {} is already at {}", *id, text.where.ToString()));
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    if (i + 1 >= columns.size() || columns[i + 1].empty()) {
      throw Error(where, fmt::format("text {} has no {}", *id, kLanguages[i]));
    }
    // A line break would end the row, so the files spell it as a backslash and an n.
    text.translations[i] = Strings::Replace(columns[i + 1], "\\n", "\n");
    // Each language is compared with the first one. Sets are compared, so a translation may
    // reorder or repeat its arguments but not drop or add one.
    if (Placeholders(text.translations[i]) != Placeholders(text.translations.front())) {
      throw Error(where,
                  fmt::format("text {} has other placeholders in {} than in {}", *id, kLanguages[i], kLanguages[0]));
    }
  }
}

/// In a layout, an attribute of nine digits names a text.
void CheckUses(const XmlFile& file, pugi::xml_node element, const std::map<int, Text>& texts) {
  constexpr size_t kTextIdDigits = 9;
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view value = attribute.value();
    const std::optional<int> id = value.size() == kTextIdDigits ? Strings::Parse<int>(value) : std::nullopt;
    // An empty optional is not greater than 0, so attributes of another length or with other
    // characters pass unchecked.
    if (id > 0 && !texts.contains(*id)) throw Error(file.Where(element), fmt::format("there is no text {}", *id));
  }
  for (pugi::xml_node child : element.children()) CheckUses(file, child, texts);
}

}  // namespace

void BakeTexts(Context& context) {
  // The files share one map, so an id must be unique across them, and all are read before the
  // first layout is checked. The map also orders the records by id, whatever file they came from.
  std::map<int, Text> texts;
  for (const Path& file : context.Files("texts", ".tsv")) {
    Location where{file, 0};
    for (std::string& line : Strings::Split(ReadFile(file), '\n')) {
      // Counted before blank lines and # comments are skipped, so that reported lines match the
      // file.
      ++where.line;
      // The carriage return of a Windows line ending would otherwise become part of the last
      // translation.
      if (line.ends_with('\r')) line.pop_back();
      if (!Strings::Trim(line).empty() && !line.starts_with('#')) ReadLine(line, where, texts);
    }
  }
  for (const Path& path : context.Files("layouts", ".xml")) {
    const XmlFile layout(path);
    CheckUses(layout, layout.Root(), texts);
  }

  Json::Array records;
  for (const auto& [id, text] : texts) {
    Json translations;
    for (size_t i = 0; i < kLanguages.size(); ++i) translations.Set(kLanguages[i], text.translations[i]);
    records.push_back(Json::Object{{"textDic", translations}, {"id", id}});
  }
  context.WriteAsset("Table", "TextTableData.json", Json(std::move(records)).Dump());
}

}  // namespace bake

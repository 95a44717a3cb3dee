/*
 * Turns a text sketch into a map and a map back into a sketch. Reader goes through the lines once,
 * draws the ground at once and queues what depends on it, then runs the queues: objects and seals,
 * mounts, sand, single cell values. Writer draws the grid and adds statements for what the grid
 * cannot show, taking letters, comments and the seal table from an earlier sketch. Both rely on
 * the column order of CellOf and on the sand rule of AddSand, so Writer leaves out what Reader
 * derives by itself.
 */
#include "tables/seeds/map_sketch.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "base/json.h"
#include "base/strings.h"
#include "tables/table_data_mgr.h"

namespace MapSketch {
namespace {

using namespace TableDataMgr;
using Words = std::vector<std::string>;
using Cell = std::pair<int, int>;

constexpr char kSea = '~';
constexpr char kHealthyLand = '.';
constexpr char kNoObject = ' ';
constexpr char kCovered = '+';
constexpr char kComment = '#';
constexpr int kLargestSide = 1000;  // cell keys on the wire are x * 1000 + y
// The ground has one character per cell in the grid, so a single digit is the most it can show.
// Deeper levels go into `dead` statements.
constexpr int kDeepestDrawnDeadLand = 9;
constexpr std::string_view kMapUnlock = "MapUnlock";
constexpr std::string_view kDefensiveUnlock = "DefensiveUnlock";
/// The letters a written sketch gives to objects that its earlier form had none for.
constexpr std::string_view kFreeLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&*=?@^<>/|;:,'\"`-_()[]{}";
/// Cells per line of a statement that lists cells.
constexpr size_t kCellsPerLine = 16;

/// The cell fields that a sketch can set one by one, after the grid and the shore's sand.
struct CellField {
  std::string_view keyword;
  int MapGridGameData::* field;
};
// Reader and Writer both go by this table, so a field added here is read and written alike. Its
// order is also the order in which the statements are written.
constexpr CellField kCellFields[] = {
    {"sand", &MapGridGameData::sd},
    {"tile", &MapGridGameData::hue},
    {"sea", &MapGridGameData::se},
    {"dead", &MapGridGameData::rot},
};

bool Contains(const MapDataCache& map, int x, int y) { return x >= 0 && y >= 0 && x < map.width && y < map.height; }

/// Cells are kept column by column, as the editor keeps them.
MapGridGameData& CellOf(MapDataCache& map, int x, int y) { return map.dataList[x * map.height + y]; }
// With a height of 4, cell (2, 1) lies at 2 * 4 + 1 = 9. Neither form checks the range: callers do
// so with Contains or through their loop bounds.
const MapGridGameData& CellOf(const MapDataCache& map, int x, int y) { return map.dataList[x * map.height + y]; }

// Land is shore when one of its eight neighbours is sea. Places outside the map do not count as
// sea, so land at the map's edge is not shore for that reason alone.
bool IsShore(const MapDataCache& map, const MapGridGameData& cell) {
  if (cell.ld == 0) return false;
  for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
    for (int y = cell.y - 1; y <= cell.y + 1; ++y) {
      if (Contains(map, x, y) && CellOf(map, x, y).ld == 0) return true;
    }
  }
  return false;
}

/// As in the editor, sand lies under the shore and shows on the two sides that face the viewer.
void AddSand(MapDataCache& map) {
  std::vector<Cell> sandy;
  for (const MapGridGameData& cell : map.dataList) {
    if (!IsShore(map, cell)) continue;
    // A shore cell (5, 3) puts sand on (4, 2), (4, 3), (5, 2) and (5, 3). The lower bound of 0
    // keeps this inside the map, and a cell listed twice does no harm.
    for (int x = std::max(cell.x - 1, 0); x <= cell.x; ++x) {
      for (int y = std::max(cell.y - 1, 0); y <= cell.y; ++y) sandy.emplace_back(x, y);
    }
  }
  for (const auto& [x, y] : sandy) CellOf(map, x, y).sd = 1;
}

/// The seal of every cell that a table's areas cover, or a fault at the first clash.
std::optional<std::map<Cell, int>> SealsOf(std::string_view table, std::string* fault = nullptr) {
  std::map<Cell, int> seals;
  const auto add = [&](int areaId, const std::vector<int>& pairs) {
    // The list is flat: {3, 4, 3, 5} means the cells (3, 4) and (3, 5). A single number left over
    // at the end is ignored.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const auto [taken, isNew] = seals.emplace(Cell{pairs[i], pairs[i + 1]}, areaId);
      if (!isNew && fault) {
        *fault = fmt::format("areas {} and {} share ({}, {})", taken->second, areaId, pairs[i], pairs[i + 1]);
        return false;
      }
    }
    return true;
  };
  if (table == kMapUnlock) {
    for (const auto& row : GetAllMapUnlockTableData()) {
      if (!add(row->id, row->area)) return std::nullopt;
    }
  } else if (table == kDefensiveUnlock) {
    for (const auto& row : GetAllDefensiveUnlockTableData()) {
      if (!add(row->id, row->area)) return std::nullopt;
    }
  } else {
    // For any other name there is no result, which lets Writer::SealTable pass over an unknown
    // table named by an earlier sketch.
    if (fault) *fault = "seals come from MapUnlock or DefensiveUnlock";
    return std::nullopt;
  }
  return seals;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : lines_(Strings::Split(text, '\n')) {
    map_.dataList = {};
    map_.decList = {};
    map_.stList = {};
    map_.entranceList = {};
  }

  MapDataCache Read() {
    while (HasLine()) {
      const std::string& line = NextLine();
      // Without a '#' the search gives npos and the whole line is kept. Grid rows do not come
      // through here, since ReadGrid takes them from the lines directly.
      const Words words = Strings::Words(line.substr(0, line.find(kComment)));
      if (!words.empty()) ReadStatement(words);
    }
    line_ = 0;
    if (map_.dataList.empty()) Fail("the sketch has no 'size'");

    // Statements come in any order, so what stands on the ground waits until all of the ground is known, and what is
    // set cell by cell comes last.
    for (const auto& [line, action] : onceDrawn_) {
      // Fail reports `line_`, so it is set back to the statement that queued the action. Otherwise
      // a fault would be blamed on the wrong line.
      line_ = line;
      action();
    }
    // Mount looks up the tower by the id in its cell, so all objects must have been placed by now.
    for (const auto& [line, mount] : mounts_) {
      line_ = line;
      Mount(mount);
    }
    // The sand comes before the single cell values, so that a `sand 0` statement can take away
    // what the shore rule has put down.
    AddSand(map_);
    for (const auto& [line, action] : cellByCell_) {
      line_ = line;
      action();
    }
    // A member is not moved on return by itself, so the move is spelled out. It leaves the reader
    // spent: Read works once per Reader.
    return std::move(map_);
  }

 private:
  template <class... Args>
  [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
    throw Fault(line_, fmt::format(format, std::forward<Args>(args)...));
  }

  bool HasLine() const { return static_cast<size_t>(line_) < lines_.size(); }
  // After the call `line_` is both the number of the returned line, counted from 1, and the index
  // of the next one. HasLine and ReadGrid use the second meaning, Fail the first.
  const std::string& NextLine() { return lines_[line_++]; }
  void OnceDrawn(std::function<void()> action) { onceDrawn_.emplace_back(line_, std::move(action)); }

  const std::string& Word(const Words& words, size_t index) const {
    // `front()` is the keyword and exists, because Read passes on only lines that have words.
    if (index >= words.size()) Fail("'{}' needs more values", words.front());
    return words[index];
  }

  template <class Number = int>
  Number NumberAt(const Words& words, size_t index) const {
    const std::optional<Number> number = Strings::Parse<Number>(Word(words, index));
    if (!number) Fail("'{}' is not a number", words[index]);
    return *number;
  }

  int ObjectAt(const Words& words, size_t index) const {
    const int id = NumberAt(words, index);
    if (!TryGetSingleMapObjectTableData(id)) Fail("there is no object {}", id);
    return id;
  }

  /// The cells that a statement lists after its first `skip` words.
  std::vector<Cell> CellsOf(const Words& words, size_t skip) const {
    // In `seal 3 5 5 5 6` the first two words are skipped, which leaves the cells (5, 5) and (5,
    // 6). A statement without any cell fails just like one with an odd count.
    if (words.size() <= skip || (words.size() - skip) % 2 != 0) Fail("'{}' needs pairs of x and y", words.front());
    std::vector<Cell> cells;
    for (size_t i = skip; i < words.size(); i += 2) {
      const Cell cell{NumberAt(words, i), NumberAt(words, i + 1)};
      if (!Contains(map_, cell.first, cell.second)) Fail("({}, {}) is outside the map's size", cell.first, cell.second);
      cells.push_back(cell);
    }
    return cells;
  }

  void ReadStatement(const Words& words) {
    const std::string& keyword = words.front();
    if (keyword == "size") {
      SetSize(NumberAt(words, 1), NumberAt(words, 2));
    } else if (keyword == "object") {
      AddToLegend(Word(words, 1), ObjectAt(words, 2));
    } else if (keyword == "grid") {
      ReadGrid(NumberAt(words, 1), NumberAt(words, 2));
    } else if (keyword == "place") {
      // The action holds its own copy of `words`, since the original is gone when it runs. The
      // numbers are also parsed only then, so a bad one is reported after all lines have been
      // read.
      OnceDrawn([this, words] { Place(ObjectAt(words, 1), NumberAt(words, 2), NumberAt(words, 3)); });
    } else if (keyword == "seals") {
      OnceDrawn([this, table = Word(words, 1)] { AddSeals(table); });
    } else if (keyword == "seal") {
      OnceDrawn([this, words] { Seal(NumberAt(words, 1), CellsOf(words, 2)); });
    } else if (keyword == "mount") {
      mounts_.emplace_back(line_, SentryTowerClassData{NumberAt(words, 1), NumberAt(words, 2), NumberAt(words, 3)});
    } else if (keyword == "floating") {
      // The object comes first in the statement but last in the record. The position is a pair of
      // floats and is not checked against the map's size.
      map_.entranceList.push_back({NumberAt<float>(words, 2), NumberAt<float>(words, 3), ObjectAt(words, 1)});
    } else if (keyword == "decoration") {
      AddDecoration(words);
    } else if (const auto field = std::ranges::find(kCellFields, keyword, &CellField::keyword);
               field != std::end(kCellFields)) {
      // `dead 12 3 4`, for example, finds the field `rot` and gives cell (3, 4) the value 12.
      SetCells(*field, words);
    } else {
      Fail("unknown statement '{}'", keyword);
    }
  }

  void SetSize(int width, int height) {
    if (!map_.dataList.empty()) Fail("the size is already set");
    // With sides of at most 1000, coordinates end at 999 and no two cells share a key.
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) Fail("the size is out of range");
    map_.width = width;
    map_.height = height;
    // x must be the outer loop: it lays the cells down column by column, which is the order that
    // CellOf computes with.
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) map_.dataList.push_back({.x = x, .y = y});
    }
  }

  void SetCells(const CellField& field, const Words& words) {
    const int value = NumberAt(words, 1);
    // Rot 0 is healthy land and needs no DeadLand row.
    if (field.field == &MapGridGameData::rot && value != 0 && !TryGetSingleDeadLandTableData(value)) {
      Fail("{} is no kind of ground", value);
    }
    // The cells are checked now, against the size, so `size` has to stand above such a statement.
    // Only the writing of the value waits.
    const std::vector<Cell> cells = CellsOf(words, 2);
    cellByCell_.emplace_back(line_, [this, field, value, cells] {
      for (const auto& [x, y] : cells) CellOf(map_, x, y).*field.field = value;
    });
  }

  void AddToLegend(const std::string& letter, int id) {
    // '+' is taken: ReadCell treats it as ground covered by a neighbouring object. A letter is one
    // byte, so a character that takes several bytes is refused too.
    if (letter.size() != 1 || letter.front() == kCovered) Fail("'{}' cannot stand for an object", letter);
    // Only the letter must be new. Two letters may stand for the same object.
    if (!legend_.emplace(letter.front(), id).second) Fail("'{}' is already in the legend", letter);
  }

  void AddDecoration(const Words& words) {
    DecorateClassData decoration;
    // Decorations are counted from 1 in the sketch and from 0 in the map: `decoration 3` is index
    // 2. DecorationLine adds the 1 back.
    decoration.decorateIndex = NumberAt(words, 1) - 1;
    decoration.local_x = NumberAt<float>(words, 2);
    decoration.local_y = NumberAt<float>(words, 3);
    if (words.size() > 4) decoration.layer = words[4];
    if (words.size() > 5) decoration.order = NumberAt(words, 5);
    map_.decList.push_back(decoration);
  }

  /// The grid runs to the next empty line; its last row is `bottom`.
  void ReadGrid(int left, int bottom) {
    // `line_` is already the index of the line below the `grid` statement, which is the top row.
    const auto first = lines_.begin() + line_;
    const auto end = std::find_if(first, lines_.end(), [](const auto& line) { return Strings::Trim(line).empty(); });
    // Rows are drawn from the top down, so y falls. Three rows above `bottom` 0 get y 2, 1 and 0.
    for (int y = bottom + static_cast<int>(end - first) - 1; y >= bottom; --y) {
      const std::string_view row = Strings::Trim(NextLine());
      // Two characters make a cell, ground then object: `.a.+~` is land with object a, covered
      // land, and sea. The letter may be missing at the end, where trailing spaces have been
      // trimmed.
      for (size_t i = 0; i < row.size(); i += 2) {
        ReadCell(left + static_cast<int>(i / 2), y, row[i], i + 1 < row.size() ? row[i + 1] : kNoObject);
      }
    }
  }

  void ReadCell(int x, int y, char ground, char letter) {
    MapGridGameData& cell = CellAt(x, y);
    cell.ld = ground == kSea ? 0 : 1;
    if (ground != kSea && ground != kHealthyLand) {
      // The digit is the rot itself: '3' - '0' is 3, for which a DeadLand row must exist.
      cell.rot = ground - '0';
      if (!TryGetSingleDeadLandTableData(cell.rot)) Fail("'{}' at ({}, {}) is no kind of ground", ground, x, y);
    }
    // '+' only helps the eye. Place works out the covered cells from the object's row.
    if (letter == kNoObject || letter == kCovered) return;
    // The legend may stand below the grid, so the letter is looked up only after the last line.
    OnceDrawn([this, x, y, letter] {
      if (!legend_.contains(letter)) Fail("'{}' at ({}, {}) is not in the legend", letter, x, y);
      Place(legend_.at(letter), x, y);
    });
  }

  MapGridGameData& CellAt(int x, int y) {
    if (!Contains(map_, x, y)) Fail("({}, {}) is outside the map's size", x, y);
    return CellOf(map_, x, y);
  }

  // The footprint grows from (x, y) towards higher x and y: a 2 x 2 object at (4, 7) takes (4, 7),
  // (4, 8), (5, 7) and (5, 8). Each of these cells must be inside the map, on land and still free.
  void Place(int id, int x, int y) {
    const auto row = GetSingleMapObjectTableData(id);
    if (row->area.size() != 2) Fail("object {} has no footprint", id);
    for (int cellX = x; cellX < x + row->area[0]; ++cellX) {
      for (int cellY = y; cellY < y + row->area[1]; ++cellY) {
        if (CellAt(cellX, cellY).ld == 0) Fail("object {} stands in the sea at ({}, {})", id, cellX, cellY);
        if (!taken_.emplace(cellX, cellY).second) Fail("object {} overlaps another at ({}, {})", id, cellX, cellY);
      }
    }
    // Only the lowest corner carries the id. Covering the rest is known from `taken_`, which does
    // not become part of the map.
    CellAt(x, y).id = id;
  }

  void Mount(const SentryTowerClassData& mount) {
    const auto tower = TryGetSingleMapObjectTableData(CellAt(mount.x, mount.y).id);
    // `defensiveType` is a set of bits, so a tower may have others beside Sentry. The mount must
    // name the cell that carries the tower's id, not another cell of its footprint.
    if (!tower || (tower->defensiveType & static_cast<int>(CombatUnitEnum::Sentry)) == 0) {
      Fail("there is no sentry tower at ({}, {})", mount.x, mount.y);
    }
    if (!TryGetSingleMonsterTableData(mount.monsterId)) Fail("there is no monster {}", mount.monsterId);
    map_.stList.push_back(mount);
  }

  void AddSeals(const std::string& table) {
    std::string fault;
    const std::optional<std::map<Cell, int>> seals = SealsOf(table, &fault);
    if (!seals) Fail("{}", fault);
    std::map<int, std::vector<Cell>> areas;
    for (const auto& [cell, areaId] : *seals) areas[areaId].push_back(cell);
    // Going through Seal applies the same checks as a written `seal` statement, and also finds
    // clashes between the two.
    for (const auto& [areaId, cells] : areas) Seal(areaId, cells);
  }

  void Seal(int areaId, const std::vector<Cell>& cells) {
    for (const auto& [x, y] : cells) {
      MapGridGameData& cell = CellAt(x, y);
      if (cell.ld == 0) Fail("area {} covers the sea at ({}, {})", areaId, x, y);
      // An `lk` of 0 means unsealed, so a cell can be given to one area only. The same cell listed
      // twice for one area fails too.
      if (cell.lk != 0) Fail("areas {} and {} share ({}, {})", cell.lk, areaId, x, y);
      cell.lk = areaId;
    }
  }

  int line_ = 0;  // the line last read, from 1
  std::vector<std::string> lines_;
  MapDataCache map_;
  std::map<char, int> legend_;
  // Whole footprints of the objects placed so far, for the overlap test.
  std::set<Cell> taken_;
  std::vector<std::pair<int, std::function<void()>>> onceDrawn_;
  std::vector<std::pair<int, SentryTowerClassData>> mounts_;
  std::vector<std::pair<int, std::function<void()>>> cellByCell_;
};

/// What a written sketch keeps of the one it replaces.
struct Earlier {
  std::vector<std::string> opening;  // the comment lines before the first statement
  std::vector<std::pair<char, int>> legend;
  std::map<int, std::string> comments;  // of the legend's lines, by object
  std::set<int> placed;                 // objects placed by id rather than drawn
  std::map<int, std::string> placeComments;
  // Taken over unchecked; empty when the sketch has no `seals` statement.
  std::string sealTable;
};

// Lines that make no sense are passed over instead of reported, so even a sketch that Reader would
// reject hands on what can be used.
Earlier ReadEarlier(std::string_view text) {
  Earlier earlier;
  bool opening = true;
  for (const std::string& line : Strings::Split(text, '\n')) {
    const std::string_view trimmed = Strings::Trim(line);
    // Empty lines do not end the opening; the first line with words outside a comment does.
    // Comment lines after that are not kept.
    if (opening && trimmed.starts_with(kComment)) {
      earlier.opening.emplace_back(trimmed);
      continue;
    }
    const size_t comment = line.find(kComment);
    // Grid rows come through here as well. They begin with a ground character, so they match none
    // of the keywords below.
    const Words words = Strings::Words(line.substr(0, comment));
    if (words.empty()) continue;
    opening = false;
    if (words.front() == "object" && words.size() >= 3 && words[1].size() == 1) {
      const std::optional<int> id = Strings::Parse<int>(words[2]);
      if (!id) continue;
      earlier.legend.emplace_back(words[1].front(), *id);
      if (comment != std::string::npos) earlier.comments[*id] = std::string(Strings::Trim(line.substr(comment + 1)));
    } else if (words.front() == "seals" && words.size() >= 2) {
      earlier.sealTable = words[1];
    } else if (words.front() == "place" && words.size() >= 2) {
      const std::optional<int> id = Strings::Parse<int>(words[1]);
      if (!id) continue;
      earlier.placed.insert(*id);
      if (comment != std::string::npos)
        earlier.placeComments[*id] = std::string(Strings::Trim(line.substr(comment + 1)));
    }
  }
  return earlier;
}

// fmt prints the shortest text that reads back as the same float, so positions survive writing and
// reading: 2.5 becomes `2.5`.
std::string Number(float value) { return fmt::format("{}", value); }

class Writer {
 public:
  Writer(const MapDataCache& map, Earlier earlier) : map_(map), earlier_(std::move(earlier)) {
    if (map_.width < 1 || map_.height < 1 || std::max(map_.width, map_.height) > kLargestSide) {
      throw Fault(0, fmt::format("a map of {} x {} cells cannot be drawn", map_.width, map_.height));
    }
    // The product fits an int because the sides were limited just before: at most 1000 * 1000.
    if (std::ssize(map_.dataList) != map_.width * map_.height) throw Fault(0, "the map does not hold every cell");
    for (const MapGridGameData& cell : map_.dataList) {
      // Comparing addresses proves that CellOf finds this very cell at its coordinates. Contains
      // has to come first, or the index could lie outside the list.
      if (!Contains(map_, cell.x, cell.y) || &CellOf(map_, cell.x, cell.y) != &cell) {
        throw Fault(0, "the map's cells are not in the order of its columns");
      }
    }
  }

  std::string Write() {
    for (const std::string& line : earlier_.opening) Line(line);
    Line(fmt::format("size {} {}", map_.width, map_.height));
    const std::string sealTable = SealTable();
    if (!sealTable.empty()) Line("seals " + sealTable);
    for (const EntranceClassData& entrance : map_.entranceList) {
      Line(fmt::format("floating {} {} {}", entrance.entranceId, Number(entrance.x), Number(entrance.y)));
    }
    for (const DecorateClassData& decoration : map_.decList) Line(DecorationLine(decoration));
    Blank();

    // This fills `letters_` and `legend_`, which the legend below and DrawGrid read.
    ChooseLetters();
    for (const auto& [letter, id] : legend_) {
      Line(fmt::format("object {} {}", letter, id) + CommentOf(earlier_.comments.find(id), earlier_.comments));
    }
    Blank();

    // Drawing also collects in `placed_` the objects that have no letter, so the `place`
    // statements can only follow it.
    DrawGrid();
    // The empty line is what ends the grid for ReadGrid. Without it the statements below would be
    // read as rows.
    Blank();
    for (const auto& [cell, id] : placed_) {
      const auto comment = earlier_.placeComments.find(id);
      Line(fmt::format("place {} {} {}", id, cell.first, cell.second) + CommentOf(comment, earlier_.placeComments));
    }
    for (const SentryTowerClassData& mount : map_.stList) {
      Line(fmt::format("mount {} {} {}", mount.x, mount.y, mount.monsterId));
    }
    if (sealTable.empty()) WriteSeals();
    WriteCellFields();
    while (text_.ends_with("\n\n")) text_.pop_back();
    return text_;
  }

 private:
  void Line(std::string_view line) {
    text_ += line;
    text_ += '\n';
  }
  void Blank() {
    // Adds nothing after an empty line, so an empty legend does not leave two in a row.
    if (!text_.empty() && !text_.ends_with("\n\n")) text_ += '\n';
  }

  static std::string CommentOf(std::map<int, std::string>::const_iterator comment,
                               const std::map<int, std::string>& comments) {
    return comment == comments.end() ? "" : "  " + std::string(1, kComment) + " " + comment->second;
  }

  static std::string DecorationLine(const DecorateClassData& decoration) {
    std::string line = fmt::format("decoration {} {} {}", decoration.decorateIndex + 1, Number(decoration.local_x),
                                   Number(decoration.local_y));
    // The order is read as the word after the layer, so an order other than 0 brings the layer
    // along even when that is the default.
    if (decoration.layer != DecorateClassData{}.layer || decoration.order != 0) line += " " + decoration.layer;
    if (decoration.order != 0) line += fmt::format(" {}", decoration.order);
    return line;
  }

  /// The table whose areas are exactly the map's seals, the earlier sketch's first; none when the seals are the
  /// map's own.
  std::string SealTable() const {
    std::vector<std::string> tables;
    if (!earlier_.sealTable.empty()) tables.push_back(earlier_.sealTable);
    for (const std::string_view table : {kMapUnlock, kDefensiveUnlock}) tables.emplace_back(table);
    bool anySeal = false;
    for (const MapGridGameData& cell : map_.dataList) anySeal = anySeal || cell.lk != 0;
    if (!anySeal) return {};
    for (const std::string& table : tables) {
      const std::optional<std::map<Cell, int>> seals = SealsOf(table);
      if (!seals || seals->empty()) continue;
      const bool same = std::ranges::all_of(map_.dataList, [&](const MapGridGameData& cell) {
        const auto seal = seals->find({cell.x, cell.y});
        // Compares both ways: a sealed cell that the table lacks and an open cell that the table
        // seals each rule the table out.
        return cell.lk == (seal == seals->end() ? 0 : seal->second);
      });
      if (same) return table;
    }
    return {};
  }

  /// Letters for the objects: each keeps the one that it had, those that were placed by id stay so, the others take
  /// free ones until none is left, and the rest are placed by id.
  void ChooseLetters() {
    // The set is sorted, so free letters are dealt out by rising id.
    std::set<int> ids;
    for (const MapGridGameData& cell : map_.dataList) {
      if (cell.id > 0) ids.insert(cell.id);
    }
    std::set<char> used;
    for (const auto& [letter, id] : earlier_.legend) {
      // An entry is dropped when its object has left the map, already has a letter, or wants one
      // in use. `used.insert` comes last, so an entry dropped for its object does not block the
      // letter.
      if (ids.contains(id) && !letters_.contains(id) && used.insert(letter).second) letters_[id] = letter;
    }
    // With 'a' kept for an old object, two new ones get 'b' and 'c'. `next` never goes back, since
    // letters in use stay in use.
    size_t next = 0;
    for (const int id : ids) {
      if (letters_.contains(id) || earlier_.placed.contains(id)) continue;
      while (next < kFreeLetters.size() && used.contains(kFreeLetters[next])) ++next;
      if (next == kFreeLetters.size()) break;
      used.insert(kFreeLetters[next]);
      letters_[id] = kFreeLetters[next];
    }
    // The legend in the order that it had, new objects after it by id.
    for (const auto& [letter, id] : earlier_.legend) {
      // The letter is compared too, as an object may stand in the earlier legend twice and keeps
      // only one entry.
      if (letters_.contains(id) && letters_.at(id) == letter) legend_.emplace_back(letter, id);
    }
    for (const auto& [id, letter] : letters_) {
      if (std::ranges::find(legend_, std::pair{letter, id}) == legend_.end()) legend_.emplace_back(letter, id);
    }
  }

  /// The cells that each object covers beside its own.
  std::set<Cell> Covered() const {
    // Cells past the map's edge may get in here. They do no harm, because DrawGrid asks only about
    // cells inside.
    std::set<Cell> covered;
    for (const MapGridGameData& cell : map_.dataList) {
      if (cell.id <= 0) continue;
      const auto row = TryGetSingleMapObjectTableData(cell.id);
      if (!row) throw Fault(0, fmt::format("there is no object {}, which stands at ({}, {})", cell.id, cell.x, cell.y));
      if (row->area.size() != 2) continue;
      for (int x = cell.x; x < cell.x + row->area[0]; ++x) {
        for (int y = cell.y; y < cell.y + row->area[1]; ++y) {
          if (Cell{x, y} != Cell{cell.x, cell.y}) covered.emplace(x, y);
        }
      }
    }
    return covered;
  }

  char Ground(const MapGridGameData& cell) const {
    if (cell.ld == 0) return kSea;
    if (cell.rot == 0) return kHealthyLand;
    // The reverse of ReadCell: 3 becomes '3'. A rot of 10 is drawn as healthy land, and
    // WriteCellFields then finds the difference.
    if (cell.rot > 0 && cell.rot <= kDeepestDrawnDeadLand) return static_cast<char>('0' + cell.rot);
    return kHealthyLand;  // written by a "dead" statement
  }

  void DrawGrid() {
    const std::set<Cell> covered = Covered();
    Line("grid 0 0");
    for (int y = map_.height - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < map_.width; ++x) {
        const MapGridGameData& cell = CellOf(map_, x, y);
        row += Ground(cell);
        if (cell.id > 0 && letters_.contains(cell.id)) {
          row += letters_.at(cell.id);
        } else {
          // The grid shows such an object as a blank or, where another one covers the cell, as
          // '+'.
          if (cell.id > 0) placed_.emplace(Cell{x, y}, cell.id);
          row += covered.contains({x, y}) ? kCovered : kNoObject;
        }
      }
      while (row.ends_with(kNoObject)) row.pop_back();
      // The ground character stops the trimming, so no row is ever empty. An empty one would end
      // the grid early when read.
      Line(row);
    }
  }

  /// One statement per value, its cells in the order of the map, wrapped.
  void CellList(std::string_view keyword, const std::map<int, std::vector<Cell>>& byValue) {
    for (const auto& [value, cells] : byValue) {
      for (size_t first = 0; first < cells.size(); first += kCellsPerLine) {
        // Each line repeats the keyword and value, because Reader takes every line as a statement
        // of its own. 40 cells make three lines of 16, 16 and 8.
        std::string line = fmt::format("{} {}", keyword, value);
        for (size_t i = first; i < std::min(cells.size(), first + kCellsPerLine); ++i) {
          line += fmt::format(" {} {}", cells[i].first, cells[i].second);
        }
        Line(line);
      }
    }
  }

  void WriteSeals() {
    std::map<int, std::vector<Cell>> areas;
    for (const MapGridGameData& cell : map_.dataList) {
      if (cell.lk != 0) areas[cell.lk].emplace_back(cell.x, cell.y);
    }
    CellList("seal", areas);
  }

  /// What the grid and the shore leave otherwise than the map has it.
  void WriteCellFields() {
    // `drawn` becomes the map that Reader would have after the grid and the sand. Only where the
    // real map differs is a statement needed.
    MapDataCache drawn = map_;
    for (MapGridGameData& cell : drawn.dataList) {
      // The ground must be taken before the next line wipes the cell's `ld` and `rot`.
      const char ground = Ground(cell);
      cell = {.x = cell.x, .y = cell.y, .ld = ground == kSea ? 0 : 1};
      if (ground != kSea && ground != kHealthyLand) cell.rot = ground - '0';
    }
    AddSand(drawn);
    for (const CellField& field : kCellFields) {
      std::map<int, std::vector<Cell>> byValue;
      for (size_t i = 0; i < map_.dataList.size(); ++i) {
        const int value = map_.dataList[i].*field.field;
        // Where the shore rule gives sand but the map has none, the values are 0 and 1, and `sand
        // 0` is written with the cell.
        if (value != drawn.dataList[i].*field.field)
          byValue[value].emplace_back(map_.dataList[i].x, map_.dataList[i].y);
      }
      CellList(field.keyword, byValue);
    }
  }

  // A reference, so the map must outlive the writer.
  const MapDataCache& map_;
  Earlier earlier_;
  // By object id, for drawing; `legend_` holds the same pairs in the order in which they are
  // written.
  std::map<int, char> letters_;
  std::vector<std::pair<char, int>> legend_;
  std::map<Cell, int> placed_;
  std::string text_;
};

template <class T>
std::string JsonOf(const NullableList<T>& list) {
  // Copying into a plain vector means that only the elements count in the comparison.
  return ToJson(std::vector<T>(list.begin(), list.end()));
}

}  // namespace

MapDataCache Read(std::string_view text) { return Reader(text).Read(); }

std::string Write(const MapDataCache& map, std::string_view earlier) {
  // With an empty `earlier` there is nothing to keep, and letters are dealt out from 'a' on.
  return Writer(map, ReadEarlier(earlier)).Write();
}

// The order of each list counts: the same decorations in another order make a different map.
bool SameMap(const MapDataCache& a, const MapDataCache& b) {
  return a.width == b.width && a.height == b.height && JsonOf(a.dataList) == JsonOf(b.dataList) &&
         JsonOf(a.decList) == JsonOf(b.decList) && JsonOf(a.stList) == JsonOf(b.stList) &&
         JsonOf(a.entranceList) == JsonOf(b.entranceList);
}

}  // namespace MapSketch

#include "bake/map_sketch.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/strings.h"
#include "tables/table_data_mgr.h"

namespace bake {
namespace {

using namespace TableDataMgr;
using Words = std::vector<std::string>;

constexpr char kSea = '~';
constexpr char kHealthyLand = '.';
constexpr char kNoObject = ' ';
constexpr char kCovered = '+';
constexpr int kLargestSide = 1000;  // cell keys on the wire are x * 1000 + y

class SketchReader {
 public:
  explicit SketchReader(const Path& file) : where_{file, 0}, lines_(Strings::Split(ReadFile(file), '\n')) {
    map_.dataList = {};
    map_.decList = {};
    map_.stList = {};
    map_.entranceList = {};
  }

  MapDataCache Read() {
    while (HasLine()) {
      const std::string& line = NextLine();
      const Words words = Strings::Words(line.substr(0, line.find('#')));
      if (!words.empty()) ReadStatement(words);
    }
    if (map_.dataList.empty()) Fail("the sketch has no 'size'");

    // Statements come in any order, so what stands on the ground waits until all of the ground is known.
    for (const auto& [line, action] : onceDrawn_) {
      where_.line = line;
      action();
    }
    for (const auto& [line, mount] : mounts_) {
      where_.line = line;
      Mount(mount);
    }
    AddSand();
    return std::move(map_);
  }

 private:
  template <class... Args>
  [[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) const {
    throw Error(where_, fmt::format(format, std::forward<Args>(args)...));
  }

  bool HasLine() const { return static_cast<size_t>(where_.line) < lines_.size(); }
  const std::string& NextLine() { return lines_[where_.line++]; }
  void OnceDrawn(std::function<void()> action) { onceDrawn_.emplace_back(where_.line, std::move(action)); }

  const std::string& Word(const Words& words, size_t index) const {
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

  void ReadStatement(const Words& words) {
    const std::string& keyword = words.front();
    if (keyword == "size") {
      SetSize(NumberAt(words, 1), NumberAt(words, 2));
    } else if (keyword == "object") {
      AddToLegend(Word(words, 1), ObjectAt(words, 2));
    } else if (keyword == "grid") {
      ReadGrid(NumberAt(words, 1), NumberAt(words, 2));
    } else if (keyword == "place") {
      OnceDrawn([this, words] { Place(ObjectAt(words, 1), NumberAt(words, 2), NumberAt(words, 3)); });
    } else if (keyword == "seals") {
      OnceDrawn([this, table = Word(words, 1)] { AddSeals(table); });
    } else if (keyword == "mount") {
      mounts_.emplace_back(where_.line,
                           SentryTowerClassData{NumberAt(words, 1), NumberAt(words, 2), NumberAt(words, 3)});
    } else if (keyword == "floating") {
      map_.entranceList.push_back({NumberAt<float>(words, 2), NumberAt<float>(words, 3), ObjectAt(words, 1)});
    } else if (keyword == "decoration") {
      AddDecoration(words);
    } else {
      Fail("unknown statement '{}'", keyword);
    }
  }

  void SetSize(int width, int height) {
    if (!map_.dataList.empty()) Fail("the size is already set");
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) Fail("the size is out of range");
    map_.width = width;
    map_.height = height;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) map_.dataList.push_back({.x = x, .y = y});
    }
  }

  void AddToLegend(const std::string& letter, int id) {
    if (letter.size() != 1 || letter.front() == kCovered) Fail("'{}' cannot stand for an object", letter);
    if (!legend_.emplace(letter.front(), id).second) Fail("'{}' is already in the legend", letter);
  }

  void AddDecoration(const Words& words) {
    DecorateClassData decoration;
    decoration.decorateIndex = NumberAt(words, 1) - 1;
    decoration.local_x = NumberAt<float>(words, 2);
    decoration.local_y = NumberAt<float>(words, 3);
    if (words.size() > 4) decoration.layer = words[4];
    map_.decList.push_back(decoration);
  }

  /// The grid runs to the next empty line; its last row is `bottom`.
  void ReadGrid(int left, int bottom) {
    const auto first = lines_.begin() + where_.line;
    const auto end = std::find_if(first, lines_.end(), [](const auto& line) { return Strings::Trim(line).empty(); });
    for (int y = bottom + static_cast<int>(end - first) - 1; y >= bottom; --y) {
      const std::string_view row = Strings::Trim(NextLine());
      for (size_t i = 0; i < row.size(); i += 2) {
        ReadCell(left + static_cast<int>(i / 2), y, row[i], i + 1 < row.size() ? row[i + 1] : kNoObject);
      }
    }
  }

  void ReadCell(int x, int y, char ground, char letter) {
    MapGridGameData& cell = CellAt(x, y);
    cell.ld = ground == kSea ? 0 : 1;
    if (ground != kSea && ground != kHealthyLand) {
      cell.rot = ground - '0';
      if (!TryGetSingleDeadLandTableData(cell.rot)) Fail("'{}' at ({}, {}) is no kind of ground", ground, x, y);
    }
    if (letter == kNoObject || letter == kCovered) return;
    OnceDrawn([this, x, y, letter] {
      if (!legend_.contains(letter)) Fail("'{}' at ({}, {}) is not in the legend", letter, x, y);
      Place(legend_.at(letter), x, y);
    });
  }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < map_.width && y < map_.height; }

  MapGridGameData& CellAt(int x, int y) {
    if (!Contains(x, y)) Fail("({}, {}) is outside the map's size", x, y);
    return map_.dataList[x * map_.height + y];
  }

  void Place(int id, int x, int y) {
    const auto row = GetSingleMapObjectTableData(id);
    if (row->area.size() != 2) Fail("object {} has no footprint", id);
    for (int cellX = x; cellX < x + row->area[0]; ++cellX) {
      for (int cellY = y; cellY < y + row->area[1]; ++cellY) {
        if (CellAt(cellX, cellY).ld == 0) Fail("object {} stands in the sea at ({}, {})", id, cellX, cellY);
        if (!taken_.emplace(cellX, cellY).second) Fail("object {} overlaps another at ({}, {})", id, cellX, cellY);
      }
    }
    CellAt(x, y).id = id;
  }

  void Mount(const SentryTowerClassData& mount) {
    const auto tower = TryGetSingleMapObjectTableData(CellAt(mount.x, mount.y).id);
    if (!tower || (tower->defensiveType & static_cast<int>(CombatUnitEnum::Sentry)) == 0) {
      Fail("there is no sentry tower at ({}, {})", mount.x, mount.y);
    }
    if (!TryGetSingleMonsterTableData(mount.monsterId)) Fail("there is no monster {}", mount.monsterId);
    map_.stList.push_back(mount);
  }

  void AddSeals(const std::string& table) {
    if (table == "MapUnlock") {
      for (const auto& row : GetAllMapUnlockTableData()) Seal(row->id, row->area);
    } else if (table == "DefensiveUnlock") {
      for (const auto& row : GetAllDefensiveUnlockTableData()) Seal(row->id, row->area);
    } else {
      Fail("seals come from MapUnlock or DefensiveUnlock");
    }
  }

  void Seal(int areaId, const std::vector<int>& pairs) {
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
      MapGridGameData& cell = CellAt(pairs[i], pairs[i + 1]);
      if (cell.ld == 0) Fail("area {} covers the sea at ({}, {})", areaId, cell.x, cell.y);
      if (cell.lk != 0) Fail("areas {} and {} share ({}, {})", cell.lk, areaId, cell.x, cell.y);
      cell.lk = areaId;
    }
  }

  bool IsShore(const MapGridGameData& cell) {
    for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
      for (int y = cell.y - 1; y <= cell.y + 1; ++y) {
        if (Contains(x, y) && CellAt(x, y).ld == 0) return cell.ld != 0;
      }
    }
    return false;
  }

  /// As in the editor, sand lies under the shore and shows on the two sides that face the viewer.
  void AddSand() {
    for (const MapGridGameData& cell : map_.dataList) {
      if (!IsShore(cell)) continue;
      for (int x = std::max(cell.x - 1, 0); x <= cell.x; ++x) {
        for (int y = std::max(cell.y - 1, 0); y <= cell.y; ++y) CellAt(x, y).sd = 1;
      }
    }
  }

  Location where_;  // the line last read
  std::vector<std::string> lines_;
  MapDataCache map_;
  std::map<char, int> legend_;
  std::set<std::pair<int, int>> taken_;
  std::vector<std::pair<int, std::function<void()>>> onceDrawn_;
  std::vector<std::pair<int, SentryTowerClassData>> mounts_;
};

}  // namespace

MapDataCache ReadMapSketch(const Path& file) { return SketchReader(file).Read(); }

}  // namespace bake

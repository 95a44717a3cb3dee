/*
 * Builds three line renderers under one canvas node and fills them with grid segments. `OnStart`
 * has to create the canvas before the lines, which become its children, and the lines before it
 * draws into them. Later calls replace the points, while `OnUpdate` moves the footprint along with
 * `tran`.
 */
#include "game/map/tiles/map_util.h"

#include "framework/com_util/layers.h"

REGISTER_COMPONENT(MapUtil)

namespace {

constexpr Color kGridColor{0.5f, 0.5f, 0.5f, 0.5f};
constexpr int kLineOrder = -2;

}  // namespace

void MapUtil::OnStart() {
  Instance = this;
  canvas_ = Node::Create("Lines", GetNode());
  canvas_->SetPosition(Vec3(0));
  SetLine();
  SetNewLine();
  SetListLine();
  DrawMapGridLine(tileMap->MapWidth(), tileMap->MapHeight());
  if (tran) newLine_->points = GridBetween(Point::kZero, Point::kOne, PianYi);
}

void MapUtil::OnUpdate() {
  if (tran) newLine_->GetNode().SetPosition(tran->Position());
}

void MapUtil::SetLine() { CreateLine(line_, "Line", kGridColor); }
void MapUtil::SetNewLine() { CreateLine(newLine_, "NewLine", Colors::kWhite); }
void MapUtil::SetListLine() { CreateLine(listLine_, "listLine", Colors::kWhite); }

void MapUtil::CreateLine(Handle<LineRenderer>& line, std::string name, Color color) const {
  // The old node has to go, or the earlier line would stay on screen beside the new one.
  if (line) line->GetNode().Destroy();
  line = MakeLine(std::move(name), color);
}

Handle<LineRenderer> MapUtil::MakeLine(std::string name, Color color) const {
  const auto line = Node::Create(std::move(name), canvas_)->AddComponent<LineRenderer>();
  line->color = color;
  line->SetSortingLayer(ComUtil::SL_UI);
  line->SetSortingOrder(kLineOrder);
  return line;
}

// Two points in a row make one segment, and n cells take n + 1 lines, hence the `<=`. From (0, 0)
// to (2, 1) that is 2 lines along x and 3 along y, so 10 points.
std::vector<Vec2> MapUtil::GridBetween(Point low, Point high, float drop) const {
  std::vector<Vec2> points;
  const auto addSegment = [&](Point start, Point end) {
    for (const Point corner : {start, end}) {
      // The footprint's node follows `tran`, which stands `PianYi` too high, so its points are
      // lowered by as much.
      points.push_back(Vec2(tileMap->Coordinate2WorldPosition(corner)) - Vec2(0, drop));
    }
  };
  for (int y = low.y; y <= high.y; ++y) addSegment({low.x, y}, {high.x, y});
  for (int x = low.x; x <= high.x; ++x) addSegment({x, low.y}, {x, high.y});
  return points;
}

void MapUtil::DrawMapGridLine(int width, int height) { line_->points = GridBetween(Point::kZero, {width, height}); }

void MapUtil::DrawGridHightLight(Point area) {
  tran->SetPosition({0, PianYi, 0});
  newLine_->points = GridBetween(Point::kZero, area, PianYi);
}

// The ends are grid lines, not cells: the single cell (3, 4) takes x from 3 to 4 and y from 4 to
// 5.
void MapUtil::DrawListLineGrid(int x0, int x1, int y0, int y1) { listLine_->points = GridBetween({x0, y0}, {x1, y1}); }

void MapUtil::ClearLineList() { listLine_->points.clear(); }

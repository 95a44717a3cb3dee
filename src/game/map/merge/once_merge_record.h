// One merge, from the moment at which it changes the map until its animations are over.
#pragma once

#include <memory>
#include <optional>

#include "game/map/merge/merge_outputs.h"
#include "game/map/output/output_placement.h"
#include "network.pb.h"

/// The map changes at once; the animations only catch up with it. Each record runs one of its two merges.
class ServerCallback;

class OnceMergeRecord : public std::enable_shared_from_this<OnceMergeRecord> {
 public:
  /// The first participant names the result.
  explicit OnceMergeRecord(MapObjectList participants);

  /// On the ground (ground_merge.cpp). `willCrowdOutList` are the other objects that stand where the first one was
  /// dropped.
  void StartMerge(Point target, const MapObjectList& willCrowdOutList);
  /// Of creatures (floating_merge.cpp), which gather at `position`; particles set off from `particlesFrom`. Nothing
  /// when their number would leave one over.
  std::optional<OutputReturnData> StartMergeFloating(Vec3 position, Point particlesFrom);

  /// Abandons the merge, and gives back the participants that it still holds.
  void ClearData();

  int MergeId() const { return mergeId_; }
  bool UseOver() const { return useOver_; }

 private:
  int ParticipantCount() const { return static_cast<int>(willMergeList_.size()); }
  void CountTasks() const;
  std::vector<MergeData> RollOutputs(Point origin) const;
  /// Gives a special ball the item that it offers.
  static void FillSpecialBall(MapObject& object, const MergeData& output);
  /// A loot ball at that place, with what has found no room.
  Loan<MapObject> PackTheRest(Vec3 position) const;
  /// Calls the method, unless the merge has been abandoned by then.
  Action Callback(void (OnceMergeRecord::*method)());

  MapObjectList LiftParticipants();
  void CureLandUnder(const MapObject& participant);
  void ConsumeParticipants();
  void PutBack(const Loan<MapObject>& object, Point anchor);
  void PlaceLeftover(const Loan<MapObject>& leftover);
  void PlaceOutput(const MergeData& output);
  void PlaceFloatingOutput(const MergeData& output);
  void StartMergeForMergePrioritize(const std::vector<MergeData>& mapObjectDatas);
  void StartMergeForCrowdOutPrioritize(const std::vector<MergeData>& mapObjectDatas);
  /// Fills a special ball, and reports an output.
  void AdditionalProcessingForMergeOutPuts(const MergeData& mergeData, MapObject& mapObject);
  void Spread(const Loan<MapObject>& object, Point cell);
  std::optional<Point> FindRoom(const MapObjectTableData& row) const;
  /// Starts the message on the cell on which the first participant was dropped.
  void Server_MergeReadyData(Point tagertGrid);
  void Server_AddExpList(int id, int count);
  void Server_MergeAddCureTerrain(Point point);
  void Server_MergeRemoveList(Point tagertPoint, int id);
  void Server_MergeAddMoveObject(Point beforePoint, Point afterPoint, int id);
  void Server_MergeAddObject(const MapObject& mapObject);
  void Server_MergeAddMonsterObject(const MapObject& mapObject);
  void Server_MergeAddFloatingObject(const MapObject& mapObject);
  void Server_RequestMergeObject() const;
  /// Grants the experience of the merge once the server has taken it.
  static ServerCallback MergeObjectEventCallBack(const network::MergeObjectEvent& sent);
  void CongregateTimerCallBack();
  void SpreadOutTimerCallBack();

  void PlaceAround(Vec3 position, const MergeData& output, OutputReturnData& result);
  void FloatingCongregateTimerCallBack();

  MapObjectList willMergeList_;
  std::vector<Ref<const MapObjectTableData>> mergeTableDataList_;  ///< Of the participants, whom it outlasts.
  int mergeId_ = 0;
  MapObjectList newbornList_;            ///< What the merge has placed or put back.
  std::vector<Article> trophyBallList_;  ///< What has found no room.
  bool useOver_ = false;

  // On the ground only.
  Point tagerGrid_;                     ///< The cell on which the first participant was dropped.
  bool existMergeRelationship_ = true;  ///< Nothing was crowded out.
  MapObjectList willCrowdOutList_;
  MapObjectList mergeCrowdOutList_;  ///< The participants left over, to be placed again.
  MapObjectList copyWillMergeList_;  ///< Stand-ins that gather in place of the participants.
  OrderedMap<Loan<MapObject>, Ref<MapGrid>> animationOutputDic_;
  network::MergeObjectEvent mergeSendData_;
};

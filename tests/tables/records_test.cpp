/*
 * Pins down the JSON that records are read from and written to. Most tests send a text through a
 * record and compare what comes out, which shows defaults, key order and accepted spellings at
 * once. The table rows are instead checked for completeness, by comparing the number of keys
 * written with the number of fields that the compiler finds in the struct.
 */
#include "base/json.h"
#include "tables/records/account_records.h"
#include "tables/records/config_records.h"
#include "tables/records/map_template.h"
#include "tables/records/progress_records.h"
#include "tables/records/social_records.h"
#include "tables/records/task_record.h"
#include "tables/tables_test.h"

namespace {

using Records = TablesTest;

template <class T>
std::string Rewritten(std::string_view text) {
  return ToJson(FromJson<T>(text));
}

/// Converts to any field, so that brace initialisation can count the fields of a struct.
struct AnyField {
  template <class T>
  operator T() const {
    // The conversion is only named inside a `requires`, which evaluates nothing; the throw spares
    // a return value for any T.
    throw std::logic_error("never called");
  }
};

template <class T, class... Fields>
constexpr size_t FieldCount() {
  // Adds one initialiser at a time until the braces no longer compile. A struct of three fields
  // accepts one, two and three, refuses a fourth, and so gives 3. A nested struct counts as one
  // field, as AnyField converts to it whole.
  if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
    return FieldCount<T, Fields..., AnyField>();
  }
  return sizeof...(Fields);
}

void ExpectWholeRow(const char* table, const Json& row, size_t fields) {
  EXPECT_EQ(row.AsObject().size(), fields) << table << " has a column that its JSON_FORM lacks";
  EXPECT_EQ(row.AsObject().back().name, "id") << table;
}

TEST_F(Records, EveryRowWritesAllItsColumnsWithTheIdLast) {
// An entry FeedEvent expands to a check of FeedEventTableData. A default row is enough, because
// absent values are written too, as null or zero.
#define TABLE(Name) ExpectWholeRow(#Name, ToJsonValue(Name##TableData{}), FieldCount<Name##TableData>());
#include "tables/table_list.def"
}

TEST_F(Records, ARowKeepsAbsenceApartFromZero) {
  // The missing output becomes null, while the empty outputCount object becomes a range from 0 to
  // 0.
  EXPECT_EQ(Rewritten<FeedEventTableData>(R"({"id":5,"outputCount":{},"mainObjectChange":2})"),
            R"({"consumable":null,"targetProgress":0,"mainObjectChange":2,"output":null,)"
            R"("outputCount":{"min":0,"max":0},"id":5})");
}

TEST_F(Records, StoredForms) {
  EXPECT_EQ(Rewritten<SoundBaseData>("{}"), R"({"Type":"4","id":0,"isMute":false,"maxPlayCount":1,"loop":false,)"
                                            R"("path":"","name":"","notes":"","is3dEffect":false})");
  // The type is written as the number "4" in a string, but a name is read as well.
  EXPECT_EQ(FromJson<SoundBaseData>(R"({"Type":"BGM"})").type, SoundPlayType::BGM);
  // State 3 is written by its name, and the time is too large for 32 bits.
  EXPECT_EQ(Rewritten<MailData>(R"({"state":3,"time":5000000000,"rewardList":[{"count":2,"id":7}]})"),
            R"({"onlyId":"","title":"","content":"","type":"Normal","state":"Received","isSelect":false,)"
            R"("time":5000000000,"rewardList":[{"id":7,"count":2}]})");
  EXPECT_THAT(Rewritten<MailData>(R"({"rewardList":null})"), testing::EndsWith(R"("rewardList":null})"));
  // A missing reward list gives an empty one, unlike the explicit null above.
  EXPECT_THAT(Rewritten<MailData>("{}"), testing::EndsWith(R"("rewardList":[]})"));
  EXPECT_EQ(Rewritten<PlayerAccountData>(R"({"registerVerion":"1.0"})"),
            R"({"userId":0,"token":"","equipmentId":"","platformType":0,"platformId":"","registerVerion":"1.0",)"
            R"("nickName":"","avatarUrl":"","birthday":""})");
  EXPECT_EQ(Rewritten<MapDataCache>(R"({"width":1,"decList":[{"local_x":0.1}],"stList":[]})"),
            R"({"width":1,"height":0,"dataList":null,"decList":[{"local_x":0.1,"local_y":0,"layer":"Default",)"
            R"("order":0,"decorateIndex":0}],"stList":[],"entranceList":null,"defensiveList":null})");
}

TEST_F(Records, DerivedMembersAreWrittenButNotBelieved) {
  // OnlyValue is computed anew as 410101 * 1000 + 7, whatever the text says.
  EXPECT_THAT(Rewritten<EditFormationCacheData>(R"({"OnlyValue":1,"id":410101,"onlyId":7})"),
              testing::StartsWith(R"({"OnlyValue":410101007,"id":410101,"onlyId":7,)"));
  // The value is ignored, but one of the wrong type still fails the read.
  EXPECT_FALSE(TryFromJson<EditFormationCacheData>(R"({"OnlyValue":"x"})"));

  // The row must be in place first: the record takes its derived members from it, so TargetCount
  // is the row's 3 and not 99.
  texts["TaskTableData"] = R"([{"id":1001,"nextTask":1002,"targetType":4,"count":3}])";
  EXPECT_EQ(Rewritten<TaskRecord>(R"({"CanSkip":true,"TargetCount":99,"id":1001,"progress":2})"),
            R"({"CanSkip":false,"HaveNext":true,"TaskType":"Click","TargetCount":3,"TaskDes":"","id":1001,)"
            R"("progress":2,"lastOpenUIProgress":0,"receive":0})");
  // No row has the id 5, so the read fails.
  EXPECT_FALSE(TryFromJson<TaskRecord>(R"({"id":5})"));
}

}  // namespace

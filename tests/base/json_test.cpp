/*
 * Checks JSON both as free values and as declared types, mostly by comparing what is written back
 * with a literal text. Pet and Mood serve the typed tests, with members that have defaults, may be
 * null or hold a list.
 */
#include <gmock/gmock.h>

#include "base/json_form.h"

namespace {

// The gap in the values lets the tests tell a number from a position, and leaves 4 without a name.
enum class Mood { Calm, Wild = 5 };
JSON_ENUM_FORM(Mood, Calm, Wild)

struct Pet {
  std::string name = "none";
  float speed = 0;
  int64_t born = 0;
  Mood mood = Mood::Calm;
  NullableList<int> toys;
  NullableText note;
  Nullable<int> age;
};
JSON_FORM(Pet, name, speed, born, mood, toys, note, age)

TEST(Json, KeepsOrderAndWritesCompactly) {
  const char* text = R"({"z":[1,-2.5,0.35,true,null],"a":{"q\"\\":"line\nbreak\u0001 岛"},"e":[],"o":{}})";
  EXPECT_EQ(Json::Parse(text).Dump(), text);
  // The leading three bytes are a UTF-8 byte order mark, which is skipped.
  EXPECT_EQ(Json::Parse("\xEF\xBB\xBF [ 1 , \"\\u5c9b\" ]\n").Dump(), R"([1,"岛"])");
}

TEST(Json, NumbersAreExact) {
  // Compared without tolerance, so every digit that matters must be written: 0.30000000000000004
  // is the double right after 0.3.
  for (const double number : {0.1, 0.29, 1.005, 0.30000000000000004, 123456.78901234567, -4.35e-30}) {
    EXPECT_EQ(FromJson<std::vector<double>>(ToJson(std::vector{number})).at(0), number);
    EXPECT_EQ(FromJson<double>(ToJson(number)), number);
  }
  // Widened to double first, this would come out as 0.3499999940395355.
  EXPECT_EQ(ToJson(0.35f), "0.35");
  // This is 2^53 + 1, which a double cannot hold, so integers must not pass through one.
  EXPECT_EQ(FromJson<int64_t>("9007199254740993"), 9007199254740993);
}

TEST(Json, RefusesWhatIsNotJson) {
  for (const char* text : {"", " ", "{", "[1,]", "{a:1}", "1 2", "nul", "\"open"}) {
    EXPECT_FALSE(Json::TryParse(text)) << text;
  }
  // Nesting this deep must be refused without exhausting the call stack.
  EXPECT_FALSE(Json::TryParse(std::string(100000, '[')));
}

TEST(Json, BuildsAndLooksUp) {
  Json json = Json::Object{{"code", 1}, {"data", Json::Object{{"token", "t"}}}};
  json.Set("code", 0).Set("list", Json().Add(1).Add("two"));
  EXPECT_EQ(json.Dump(), R"({"code":0,"data":{"token":"t"},"list":[1,"two"]})");
  EXPECT_TRUE(json["missing"]["deeper"].IsNull());
  // The source lies inside the value being replaced, so it must outlast the assignment.
  json = json["data"];
  EXPECT_EQ(json["token"].AsString(), "t");
}

TEST(JsonForm, ReadsAnyOrderSkipsStrangersAndTakesTheLastDuplicate) {
  // Names match by case: "NAME" is a stranger, and `name` keeps its default.
  const auto pet = FromJson<Pet>(R"({"age":1,"NAME":"x","extra":{"a":[1]},"speed":2,"age":3,"toys":[],"note":""})");
  EXPECT_EQ(ToJson(pet), R"({"name":"none","speed":2,"born":0,"mood":"Calm","toys":[],"note":"","age":3})");
}

TEST(JsonForm, AbsentMembersStayNullAndAreSafeToRead) {
  const auto pet = FromJson<Pet>("{}");
  EXPECT_THAT(ToJson(pet), testing::EndsWith(R"("toys":null,"note":null,"age":null})"));
  EXPECT_ANY_THROW(*pet.age);
  EXPECT_ANY_THROW(pet.toys[0]);
  EXPECT_ANY_THROW(pet.toys.back());
  EXPECT_FALSE(FromJson<Ref<Pet>>("null"));
}

TEST(JsonForm, IsStrictOnTypesAndNamesTheMember) {
  // 2147483648 is one more than a 32-bit int holds.
  for (const char* text : {"[]", R"({"name":1})", R"({"speed":"1"})", R"({"born":1.5})", R"({"born":null})",
                           R"({"age":2147483648})", R"({"mood":"wild"})", R"({"mood":true})"}) {
    EXPECT_FALSE(TryFromJson<Pet>(text)) << text;
  }
  EXPECT_THAT([] { FromJson<Pet>(R"({"toys":[1,"2"]})"); },
              testing::ThrowsMessage<JsonError>("toys: [1]: expected an integer, found a string"));
}

TEST(JsonForm, EnumerationsGoByNameOrNumber) {
  for (const char* text : {"\"Wild\"", "\"5\"", "5"}) EXPECT_EQ(FromJson<Mood>(text), Mood::Wild) << text;
  EXPECT_EQ(ToJson(Mood{4}), "\"4\"");
}

TEST(JsonForm, IntegerKeysAreQuotedAndKeepTheirOrder) {
  using Names = OrderedMap<int, std::string>;
  // Sorted keys would put -1 first.
  const char* text = R"({"7":"a","-1":"b"})";
  EXPECT_EQ(FromJson<Names>(text).at(-1), "b");
  EXPECT_EQ(ToJson(FromJson<Names>(text)), text);
  EXPECT_FALSE(TryFromJson<Names>(R"({"x":"a"})"));
}

}  // namespace

/*
 * Instantiates small layout texts and checks the trees, bound fields and log lines that come of
 * them. Three components serve as subjects: Tagged holds plain values, Shelf adds a single
 * component, a node and a list to it, and Holder has one field to be found by name. Tests that
 * read the log add a sink before instantiating and remove it afterwards, while faults are
 * announced through ExpectError beforehand.
 */
#include <gmock/gmock.h>

#include "base/debug.h"
#include "engine/layout/templates.h"
#include "engine/scene/attributes.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace {

struct Tagged : Component {
  std::string word;
  int number = 0;
  BINDINGS(Tagged, word, number)
};
REGISTER_COMPONENT(Tagged)

struct Shelf : Tagged {
  Handle<Tagged> first;
  Handle<Node> spare;
  std::vector<Handle<Tagged>> items;
  // Only the fields added here are listed. Those of Tagged are bound as well, so word and number
  // can be set on a Shelf too.
  BINDINGS(Shelf, first, spare, items)
};
REGISTER_COMPONENT(Shelf)

/// Binds `tagged` by its name alone.
struct Holder : Component {
  Handle<Tagged> tagged;
  BINDINGS(Holder, tagged)
};
REGISTER_COMPONENT(Holder)

using LayoutFileTest = EngineTest;

TEST_F(LayoutFileTest, ExpandsStylesTemplatesSlotsAndRepeats) {
  const Handle<Node> root = Templates::InstantiateText(R"(
    <Layouts>
      <Style name="loud" word="hey" number="1"/>
      <Style name="louder" style="loud" number="2"/>
      <Template name="Box" label="">
        <Tagged number="7">
          <Tagged name="caption" if="{label}" word="{label}"/>
          <Node name="body"><Slot/></Node>
        </Tagged>
      </Template>
      <Node name="root">
        <Box name="full" label="hi" number="8" caption.number="9"><Tagged name="row{n}" repeat="2" style="louder"/></Box>
        <Use template="Box" name="bare"/>
      </Node>
    </Layouts>)");

  const auto describe = [&](std::string_view path) {
    const Handle<Tagged> tagged = root->Find(path)->GetComponent<Tagged>();
    return std::pair(tagged->word, tagged->number);
  };
  // The 8 given at the use replaces the template's 7, and caption.number reaches the node of that
  // name inside. The style louder takes hey from loud but sets its own number 2. The bare box has
  // an empty label, so the condition on its caption fails and the node is not made.
  EXPECT_THAT(describe("full"), testing::Pair("", 8));
  EXPECT_THAT(describe("full/caption"), testing::Pair("hi", 9));
  EXPECT_THAT(describe("full/body/row2"), testing::Pair("hey", 2));
  EXPECT_THAT(describe("bare"), testing::Pair("", 7));
  EXPECT_FALSE(root->Find("bare/caption"));
}

TEST_F(LayoutFileTest, BindsOwnAndInheritedFieldsOfAnInactiveTreeAndOfItsClone) {
  const Handle<Node> original = Templates::InstantiateText(R"(
    <Shelf active="false" word="oak" spare="">
      <Node name="items"><Tagged name="FIRST" active="false"/><Tagged name="first"/></Node>
    </Shelf>)");

  const Handle<Node> clone = original->Clone();
  const Handle<Shelf> shelf = clone->GetComponent<Shelf>();
  EXPECT_EQ(shelf->word, "oak");
  // The field first matches FIRST regardless of case, and even though that node is inactive. The
  // handle must lead into the clone and not back to the original.
  EXPECT_EQ(&shelf->first->GetNode(), clone->Find("items/FIRST").Get());
  EXPECT_THAT(shelf->items, ElementsAre(shelf->first, clone->Find("items/first")->GetComponent<Tagged>()));
  // An empty attribute leaves the field unbound on purpose.
  EXPECT_FALSE(shelf->spare);
}

TEST_F(LayoutFileTest, LogsWhichEmptyFieldsTheBindingFilled) {
  std::vector<std::string> lines;
  // The sink writes to a local list, so it has to be removed before the test ends.
  const int sink = Debug::AddSink([&](Debug::Severity, std::string_view line) { lines.emplace_back(line); });
  Templates::InstantiateText(R"(
    <Shelf word="oak">
      <Node name="spare"/>
      <Node name="items"><Tagged name="first"/></Node>
    </Shelf>)");
  Debug::RemoveSink(sink);

  const auto logged = [&](std::string_view text) {
    // Lines are compared by their ends, newline included, so whatever the log puts in front does
    // not matter.
    return std::ranges::count_if(lines, [&](const std::string& line) { return line.ends_with(text); });
  };
  EXPECT_EQ(logged("赋值列表数：3\n"), 1);
  EXPECT_EQ(logged("::Tagged  Name:<color=green>first</color>\n"), 1);
  EXPECT_EQ(logged("Type:Node Name:<color=blue>spare</color>\n"), 1);
  EXPECT_EQ(logged("::Tagged[]  Name:<color=green>items</color>\n"), 1);
  // The two plain Tagged nodes bind only values, so they list nothing.
  EXPECT_EQ(logged("赋值列表数：0\n"), 1);
}

TEST_F(LayoutFileTest, WarnsOfAFieldThatTakesANodeWithoutANameOrATemplatesPartBeforeItsOwn) {
  // In Card the matching node sits inside the template, while the root of Plain has no name of its
  // own and goes by its element, Tagged.
  constexpr std::string_view kTemplates = R"(
      <Template name="Card"><Node name="card"><Tagged name="tagged"/></Node></Template>
      <Template name="Plain"><Tagged/></Template>)";
  // Each layout stands beside the warning it must cause, and an empty text means that there must
  // be none.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<Holder><Tagged/></Holder>", "field 'tagged' takes /Holder/Tagged, which is only called after its element"},
      {"<Holder><Plain/></Holder>", "field 'tagged' takes /Holder/Tagged, which is only called after its element"},
      {"<Holder><Card/><Tagged name='tagged'/></Holder>",
       "takes /Holder/card/tagged, a template's part, before its own"},
      {"<Holder><Card/><Plain name='tagged'/></Holder>", "a template's part, before its own /Holder/tagged"},
      // The part of a template is taken when the view has no node of that name, or its own comes first.
      {"<Holder><Card/></Holder>", ""},
      {"<Holder><Plain name='tagged'/><Card/></Holder>", ""},
      // A view below keeps its nodes to itself.
      {"<Holder><Card/><Holder name='cell'><Tagged name='tagged'/></Holder></Holder>", ""},
      // A node that the field's attribute names is meant.
      {"<Holder tagged='card/tagged'><Card/><Tagged name='tagged'/></Holder>", ""},
  };
  for (const auto& [xml, warning] : cases) {
    SCOPED_TRACE(xml);
    std::vector<std::string> lines;
    const int sink = Debug::AddSink([&](Debug::Severity, std::string_view line) {
      // The bindings that are filled are logged too, so only lines of the Layout channel are kept.
      if (line.find("│Layout│") != std::string_view::npos) lines.emplace_back(line);
    });
    Templates::InstantiateText(Format("<Layouts>{0}{1}</Layouts>", kTemplates, xml));
    Debug::RemoveSink(sink);
    if (warning.empty()) {
      EXPECT_THAT(lines, testing::IsEmpty());
    } else {
      EXPECT_THAT(lines, ElementsAre(testing::HasSubstr(warning)));
    }
  }
}

TEST_F(LayoutFileTest, EveryFaultIsReportedWithItsLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<Node>\n<Nonsense/></Node>", "text:2: Nonsense: 'Nonsense' is neither"},
      {"<Tagged\ncolour='red'/>", "text:1: Tagged: nothing here knows the attribute 'colour'"},
      {"<Tagged number='many'/>", "'many' is no value for number"},
      {"<Tagged style='unheard'/>", "text:1: there is no style 'unheard'"},
      {"<Shelf spare='' items=''/>", "[first]"},
      {"<Node>\n\n</Tagged>", "text:3: Start-end tags mismatch"},
  };
  for (const auto& [xml, error] : cases) {
    // The error has to be announced before the layout that causes it is instantiated.
    ExpectError(error);
    Templates::InstantiateText(xml);
  }
}

}  // namespace

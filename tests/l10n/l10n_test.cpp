/*
 * Feeds two small JSON tables to the text and language managers and checks the text that comes
 * out, above all in labels that must follow a change of language. The fixture registers one
 * callback with both table managers; it reads the strings in the fixture at the moment a manager
 * asks, so a test can alter a table before its next load. Tests switch languages through the
 * fixture and then look at what the labels show.
 */
#include "engine/scene/attributes.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "framework/com_util/constants.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/text_table_mgr.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace {

constexpr TextId kHello{100000001};
constexpr TextId kLevel{100000002};

class L10nTest : public EngineTest {
 protected:
  // The callbacks must be in place before Initialize, which needs the tables, and a language can
  // be looked up only after that.
  L10nTest() {
    const auto provide = [this](const std::string& name) { return name == "TextTableData" ? texts : languages; };
    textProvider_ = TextTableMgr::Event_OnLoadOneTableData.Add(provide);
    tableProvider_ = TableDataMgr::Event_OnLoadOneTableData.Add(provide);
    L10Mgr::Initialize();
    Speak(TableDataMgr::LanGuageID_EN);
  }

  ~L10nTest() override {
    // The callback holds a pointer to this fixture, so it has to be gone before the fixture is.
    TextTableMgr::Event_OnLoadOneTableData.Remove(textProvider_);
    TableDataMgr::Event_OnLoadOneTableData.Remove(tableProvider_);
    TextTableMgr::UnloadAllTableData();
  }

  // Setting the language does not by itself renew text on display; the second call does that.
  static void Speak(int languageId) {
    L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(languageId));
    TextExpansion::ChangeTextLanguage();
  }

  static Handle<Label> MakeLabel() { return Node::Create("label")->AddComponent<Label>(); }

  // French is empty in the first record but filled in the second, which shows which record counts.
  std::string texts = R"([{"id":100000001,"textDic":{"English":"Hello","French":"","Chinese":"你好"}},
                          {"id":100000002,"textDic":{"English":"Level {0}","French":"Niveau {0}","Chinese":"{0}级"}}])";
  std::string languages = R"([{"id":101,"name":"Chinese","gamerLevel":["zh"]},{"id":102,"name":"English"},
                              {"id":103,"name":"French"}])";

 private:
  int textProvider_;
  int tableProvider_;
};

// French drops out although record 100000002 has it. The order is that of textDic, English before
// Chinese, and not that of the languages table, where 101 comes first.
TEST_F(L10nTest, TheFirstRecordDecidesTheLanguages) {
  ASSERT_EQ(L10Mgr::EffectiveList().size(), 2u);
  EXPECT_EQ(L10Mgr::EffectiveList()[0]->id, 102);
  EXPECT_EQ(L10Mgr::EffectiveList()[1]->id, 101);
  Device::Facts().language = "zh";
  EXPECT_EQ(L10Mgr::GetDeviceLanguageData()->id, 101);
  Device::Facts().language = "de";
  EXPECT_EQ(L10Mgr::GetDeviceLanguageData()->id, 102);
}

TEST_F(L10nTest, ADamagedTableIsReportedAndHoldsNothing) {
  texts = "[{";
  // The table loaded by the constructor is still in use, so the damaged text has no effect until
  // the unload below.
  EXPECT_EQ(L10Mgr::GetText(kLevel, 3), "Level 3");
  TextTableMgr::UnloadAllTableData();
  ExpectError("TextDataSet");
  AllowError("TextTableData");
  EXPECT_EQ(L10Mgr::GetText(kHello), "文本表中不包含此ID：100000001");
}

TEST_F(L10nTest, ShownLabelsFollowAtOnceAndHiddenOnesWhenShown) {
  const Handle<Label> shown = MakeLabel();
  const Handle<Label> hidden = MakeLabel();
  const Handle<Label> overwritten = MakeLabel();
  const Handle<InputField> field = Node::Create("field")->AddComponent<InputField>();
  // The return value is the pattern with its placeholder, while the label itself shows the
  // filled-in text.
  EXPECT_EQ(TextExpansion::SetText(shown, kLevel, 7), "Level {0}");
  TextExpansion::SetText(hidden, kHello, TextAffixes{"[", "]"});
  TextExpansion::SetText(overwritten, kHello);
  TextExpansion::SetText(field, kHello);
  // Text set directly ends the label's tie to its id, so the later change of language leaves "12"
  // alone.
  overwritten->SetText("12");
  hidden->SetActive(false);

  Speak(TableDataMgr::LanguageID_CN);
  EXPECT_EQ(shown->Text(), "7级");
  EXPECT_EQ(hidden->Text(), "[Hello]");
  EXPECT_EQ(overwritten->Text(), "12");
  EXPECT_EQ(field->Text(), "Hello");
  hidden->SetActive(true);
  EXPECT_EQ(hidden->Text(), "[你好]");

  // Id 5 is not in the table. The label keeps its earlier id and argument, hence "Level 7"
  // afterwards.
  EXPECT_EQ(TextExpansion::SetText(shown, 5), "5:更新文本表");
  Speak(TableDataMgr::LanGuageID_EN);
  EXPECT_EQ(shown->Text(), "Level 7");
}

TEST_F(L10nTest, ALayoutsTextIdFollowsTheLanguageInClonesToo) {
  const Handle<Label> label = MakeLabel();
  Attributes attributes(label->GetNode(), "test", {{"text", "100000001"}});
  label->ReadAttributes(attributes);
  // Cloned before the switch, so the clone must carry the id itself and not just the text "Hello".
  const Handle<Label> clone = label->GetNode().Clone()->GetComponent<Label>();
  EXPECT_EQ(clone->Text(), "Hello");
  Speak(TableDataMgr::LanguageID_CN);
  EXPECT_EQ(clone->Text(), "你好");
}

TEST_F(L10nTest, ACostLabelTurnsRedAndBackAsGoldChanges) {
  constexpr int kGold = 1;
  int gold = 10;
  TextColorMgr::SetSuppliesCheck([&](int supply, int cost) { return supply == kGold && gold >= cost; });
  const Handle<Label> label = MakeLabel();
  label->SetColor(Colors::kYellow);
  TextColorMgr::RefreshText(label, kGold, 20);
  // The label is already red at this second call. The yellow of before the first call must be the
  // one remembered, or it would turn back to red.
  TextColorMgr::RefreshText(label, kGold, 30);
  EXPECT_EQ(label->Text(), "30");
  EXPECT_EQ(label->GetColor(), ComUtil::InsufficientSuppliesColor);

  gold = 30;
  TextColorMgr::Event_OnSuppliesChangedHandler();
  EXPECT_EQ(label->GetColor(), Colors::kYellow);
  // The check refers to the local variable gold and must not outlive it.
  TextColorMgr::SetSuppliesCheck({});
}

}  // namespace

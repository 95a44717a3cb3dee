// Every layout of the game, in every language. `./dev look NAME` runs these for one layout and keeps the pictures.
#include "base/strings.h"
#include "base/type_name.h"
#include "engine/assets/assets.h"
#include "engine/canvas/toggle.h"
#include "support/interface_test.h"
#include "support/log_capture.h"
#include "tables/table_data_mgr.h"
#include "ui/kd_scroll_view.h"

namespace {

/// What the log says of a field, a sprite or another asset that is not there.
constexpr std::string_view kMissingMarks[] = {"没有赋值", "图集", "资源不存在"};
constexpr int kSampleCells = 12;

/// Whether it only makes up the picture, and so needs no running game.
bool IsLook(Component& component) {
  const auto is = [&]<class... Kinds>() { return (dynamic_cast<Kinds*>(&component) || ...); };
  return is.operator()<RectTransform, Widget, Renderer, MeshEffect, ToggleGroup, KDScrollViewItem>();
}

std::vector<std::string> AllLayouts() {
  std::vector<std::string> names;
  for (const char* folder : {"Layout", "Scene", "Effect"})
    std::ranges::copy(Assets::NamesIn(folder), std::back_inserter(names));
  std::erase(names, "LayoutDefinitions");
  return names;
}

class Layouts : public InterfaceTest {
 protected:
  Layouts() : missingTexts_(L10Mgr::onMissingText.Add(OnMissingText)) {}
  ~Layouts() override { L10Mgr::onMissingText.Remove(missingTexts_); }

  void ForEachLayout(const std::function<void(Node& layout, const std::string& language)>& check) {
    const std::vector<std::string> names = only ? Strings::Words(only) : AllLayouts();
    ASSERT_FALSE(names.empty());
    for (const L10Mgr::Language& language : L10Mgr::EffectiveList()) {
      Speak(language->id);
      Templates::ForgetAll();
      for (const std::string& name : names) {
        SCOPED_TRACE(name + " in " + language->name);
        if (const Handle<Node> layout = Templates::Load(name)) check(*layout, language->name);
      }
    }
  }

  /// A copy without the game's scripts, on a screen, with sample cells in its lists.
  Handle<Node> ShowBare(const Node& layout) {
    const auto canvas = layout.GetComponent<Canvas>();
    const bool isScreen = canvas && canvas->mode == Canvas::Mode::Screen;
    const Handle<Node> stage = isScreen ? Node::Create("stage") : Templates::InstantiateText("<Screen/>");
    stage->SetActive(false);
    const Handle<Node> copy = layout.Clone(stage);
    for (const Handle<Component>& component : copy->GetComponentsInChildren<Component>(Inactive::Include)) {
      // A cell keeps its script, and so the parts that this listens to.
      const bool inCell = static_cast<bool>(component->GetNode().GetComponentInParent<KDScrollViewItem>());
      if (!inCell && !IsLook(*component)) component->DestroyComponent();
    }
    Step();
    if (!isScreen) copy->SetLocalScale(1);
    copy->SetActive(true);
    stage->SetActive(true);
    for (const auto& list : copy->GetComponentsInChildren<KDScrollView>()) list->Refresh(kSampleCells);
    Step();
    return stage;
  }

  /// Shows the hidden parts above each label for as long as it is measured.
  static void ExpectLabelsToFit(const Node& root) {
    for (const Handle<Label>& label : root.GetComponentsInChildren<Label>(Inactive::Include)) {
      if (label->Text().empty() || IsInCellTemplate(*label)) continue;
      std::vector<Handle<Node>> hidden;
      for (Handle<Node> node = label->GetNode(); node; node = node->Parent()) {
        if (!node->ActiveSelf()) hidden.push_back(node);
      }
      for (const Handle<Node>& node : hidden) node->SetActive(true);
      EXPECT_FALSE(label->Overflows()) << label->GetNode().Path() << " is too small for \"" << label->Text() << '"';
      for (const Handle<Node>& node : hidden) node->SetActive(false);
    }
  }

  const char* only = std::getenv("VUZI_LAYOUT");

 private:
  /// A template has no size of its own; its copies in the list are measured.
  static bool IsInCellTemplate(const Label& label) {
    const auto cell = label.GetNode().GetComponentInParent<KDScrollViewItem>();
    return cell && cell->Index() < 0 && cell->GetNode().GetComponentInParent<KDScrollView>();
  }

  /// Id 0 is what a record without data holds.
  static void OnMissingText(TextId id) { EXPECT_EQ(id, 0) << "there is no such text"; }

  ListenerId missingTexts_;
};

TEST_F(Layouts, EveryOneBuildsAndItsLabelsFit) {
  ForEachLayout([this](Node& layout, const std::string& language) {
    if (!layout.GetComponent<RectTransform>()) return;
    const Handle<Node> stage = ShowBare(layout);
    if (only) Shot(layout.Name() + "_" + language);
    ExpectLabelsToFit(*stage);
    stage->Destroy();
    Step();
  });
}

TEST_F(Layouts, EveryScreenOpens) {
  AllowError("");  // no player is logged in, which a screen may complain of
  ForEachLayout([this](Node& layout, const std::string&) {
    const auto controller = layout.GetComponent<UIBase>();
    if (!controller) return;
    const UIBase& bound = *controller;
    EXPECT_EQ(UIMgr::NameInSignature("T = " + TypeName(typeid(bound))), layout.Name());

    LogCapture log;
    Debug::Contain([&] { UIMgr::Show(layout.Name(), nullptr, {}); });
    FinishAnimations();
    if (const Handle<UIBase> screen = UIMgr::GetUI(layout.Name())) {
      for (const Handle<Label>& label : screen->GetNode().GetComponentsInChildren<Label>()) {
        EXPECT_FALSE(label->Overflows()) << label->GetNode().Path() << ": " << label->Text();
      }
    }
    for (const std::string& line : log.Take()) {
      for (const std::string_view mark : kMissingMarks) EXPECT_FALSE(Strings::Contains(line, mark)) << line;
    }
    Debug::Contain(UIMgr::HideAllUI);
  });
}

}  // namespace

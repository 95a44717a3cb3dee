// Every layout of the game, in every language. `./dev look NAME` runs these for one layout and keeps the pictures.
#include <gmock/gmock.h>
#include <unicode/uchar.h>
#include "base/strings.h"
#include "base/type_name.h"
#include "base/utf8.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/assets.h"
#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/component_names.h"
#include "engine/text/text_layout.h"
#include "platform/files.h"

#include "base/format.h"
#include "support/log_capture.h"
#include "support/ui/interface_test.h"
#include "tables/table_data_mgr.h"
#include "ui/kd_scroll_view.h"

namespace {

/// What the log says of a field, a sprite or another asset that is not there, and of any fault of a layout file
/// (an unknown attribute, a malformed value such as a sprite that no atlas holds).
constexpr std::string_view kMissingMarks[] = {"没有赋值", "图集", "资源不存在", "│Layout│"};
constexpr int kSampleCells = 12;

/// Whether it only makes up the picture, and so needs no running game.
bool IsLook(Component& component) {
  const auto is = [&]<class... Kinds>() { return (dynamic_cast<Kinds*>(&component) || ...); };
  return is.operator()<RectTransform, Widget, Renderer, MeshEffect, ToggleGroup, KDScrollViewItem>();
}

/// A screen with one fault of each kind that the checks look for, to show that they find them.
class LayoutsProbeUICtrl : public UIBase {
  Handle<Label> titleText;
  Handle<Button> absentButton, closeButton;
  Handle<Image> image;
  BINDINGS(LayoutsProbeUICtrl, titleText, absentButton, closeButton, image)
};
REGISTER_COMPONENT(LayoutsProbeUICtrl)

constexpr std::string_view kProbeLayout = R"(
<Screen name="LayoutsProbeUI" script="LayoutsProbeUICtrl">
  <Label name="titleText" text="299999999"/>
  <Image name="picture" sprite="no_such_sprite" size="80"/>
  <Label name="cramped" size="60 30" text="A caption far too long for its box"/>
  <Label name="lonely" size="54 90" fontSize="24" text="一二三！"/>
  <Image size="40"/>
  <CloseButton anchor="top-right"/>
  <Hotspot name="closeButton" size="40"/>
</Screen>)";

/// The game's own layouts, without the probe.
std::vector<std::string> AllLayouts() {
  std::vector<std::string> names;
  for (const char* folder : {"Layout", "Scene", "Effect"})
    std::ranges::copy(Assets::BuiltIn()->NamesIn(folder), std::back_inserter(names));
  std::erase(names, "LayoutDefinitions");
  return names;
}

class Layouts : public InterfaceTest {
 protected:
  Layouts() : missingTextListener_(L10Mgr::onMissingText.Add([this](TextId id) { OnMissingText(id); })) {
    Files::Write(probe_ / "resIni.txt", "LayoutsProbeUI|Layout\n");
    Files::Write(probe_ / "Layout/LayoutsProbeUI.xml", kProbeLayout);
    Assets::SetOverlay(std::make_shared<AssetPack>(probe_.Get()));
  }
  ~Layouts() override {
    L10Mgr::onMissingText.Remove(missingTextListener_);
    Assets::SetOverlay(nullptr);
  }

  void ForEachLayout(const std::vector<std::string>& names,
                     const std::function<void(Node& layout, const std::string& language)>& check) {
    ASSERT_FALSE(names.empty());
    for (const L10Mgr::Language& language : L10Mgr::EffectiveList()) {
      Speak(language->id);
      Templates::ForgetAll();
      for (const std::string& name : names) {
        SCOPED_TRACE(name + " in " + language->name);
        LogCapture log;
        const Handle<Node> layout = Templates::Load(name);
        loadLog_ = log.Take();
        if (layout) check(*layout, language->name);
      }
    }
  }
  void ForEachLayout(const std::function<void(Node& layout, const std::string& language)>& check) {
    ForEachLayout(only ? Strings::Words(only) : AllLayouts(), check);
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

  /// A text that breaks between any two characters, as Chinese does, may leave its last one on a line of its own,
  /// with no more than the marks that follow it. The lines take company for it where the line above has room to spare.
  static bool LeavesOneCharacterAlone(const Label& label) {
    const std::vector<PlacedLine>& lines = label.Layout().lines;
    if (lines.size() < 2) return false;
    const std::u32string text = Utf8::Decode(label.Text());
    if (text.size() != label.Layout().characters.size()) return false;  // a rich text, whose tags are not shown
    const std::u32string_view last =
        std::u32string_view(text).substr(lines.back().begin, lines.back().end - lines.back().begin);
    const auto marks = std::ranges::count_if(last, [](char32_t code) { return u_ispunct(static_cast<UChar32>(code)); });
    return last.size() - marks == 1 && last.front() >= 0x2E80;
  }

  /// The labels that are too small for their text. Shows the hidden parts above each label while it is measured.
  static std::vector<std::string> LabelsThatOverflow(const Node& root) {
    std::vector<std::string> problems;
    for (const Handle<Label>& label : root.GetComponentsInChildren<Label>(Inactive::Include)) {
      if (label->Text().empty() || IsInCellTemplate(*label)) continue;
      std::vector<Handle<Node>> hidden;
      for (Handle<Node> node = label->GetNode(); node; node = node->Parent()) {
        if (!node->ActiveSelf()) hidden.push_back(node);
      }
      for (const Handle<Node>& node : hidden) node->SetActive(true);
      if (label->Overflows())
        problems.push_back(label->GetNode().Path() + " is too small for \"" + label->Text() + '"');
      if (LeavesOneCharacterAlone(*label))
        problems.push_back(label->GetNode().Path() + " wraps the last character of \"" + label->Text() + "\" alone");
      for (const Handle<Node>& node : hidden) node->SetActive(false);
    }
    return problems;
  }

  /// Builds the bare layout; what is wrong with it.
  std::vector<std::string> BareProblems(const Node& layout) {
    const Handle<Node> stage = ShowBare(layout);
    if (only) Shot(layout.Name() + "_" + language_);
    std::vector<std::string> problems = LoadProblems();
    std::ranges::move(LabelsThatOverflow(*stage), std::back_inserter(problems));
    stage->Destroy();
    Step();
    return problems;
  }

  /// Opens the screen of the layout with its controller; what is wrong with it then.
  std::vector<std::string> ScreenProblems(const Node& layout) {
    std::vector<std::string> problems = LoadProblems();
    const auto controller = layout.GetComponent<UIBase>();
    const UIBase& bound = *controller;
    const std::string controllerName = TypeName(typeid(bound));
    if (UIMgr::NameInSignature("T = " + controllerName) != layout.Name())
      problems.push_back(layout.Name() + " is the layout of " + controllerName);

    LogCapture log;
    missingTexts_.clear();
    Debug::Contain([&] { UIMgr::Show(layout.Name(), nullptr, {}); });
    FinishAnimations();
    if (const Handle<UIBase> screen = UIMgr::GetUI(layout.Name())) {
      for (const Handle<Label>& label : screen->GetNode().GetComponentsInChildren<Label>()) {
        if (label->Overflows()) problems.push_back(label->GetNode().Path() + " overflows: " + label->Text());
      }
    } else {
      problems.push_back(layout.Name() + " did not open");
    }
    std::ranges::move(WithMissingMarks(log.Take()), std::back_inserter(problems));
    std::ranges::move(missingTexts_, std::back_inserter(problems));
    Debug::Contain(UIMgr::HideAllUI);
    return problems;
  }

  /// The lines of the layout's building that tell of an unbound field or a missing sprite or asset.
  std::vector<std::string> LoadProblems() const { return WithMissingMarks(loadLog_); }

  static std::vector<std::string> WithMissingMarks(const std::vector<std::string>& lines) {
    std::vector<std::string> marked;
    for (const std::string& line : lines) {
      if (std::ranges::any_of(kMissingMarks, [&](std::string_view mark) { return Strings::Contains(line, mark); }))
        marked.push_back(line);
    }
    return marked;
  }

  /// Each registered screen needs its own layout, so that opening the layouts opens every screen.
  static std::vector<std::string> ScreensWithoutLayout() {
    std::vector<std::string> problems;
    for (const std::string_view name : ComponentNames::All()) {
      if (name == "UIWindow") continue;  // the framework's panel, for a layout with no controller of its own
      const std::unique_ptr<Component> made(ComponentType::Find(name)->create());
      if (!dynamic_cast<UIBase*>(made.get())) continue;
      const std::string layoutName = UIMgr::NameInSignature("T = " + std::string(name));
      const Handle<Node> layout = Templates::Exists(layoutName) ? Templates::Load(layoutName) : Handle<Node>();
      const auto controller = layout ? layout->GetComponent<UIBase>() : Handle<UIBase>();
      const UIBase* bound = controller.Get();
      if (!bound || UIMgr::NameInSignature("T = " + TypeName(typeid(*bound))) != layoutName)
        problems.push_back(std::string(name) + " has no layout " + layoutName + " of its own");
    }
    return problems;
  }

  const char* only = std::getenv("VUZI_LAYOUT");
  std::vector<std::string> missingTexts_;
  std::string language_;
  std::vector<std::string> loadLog_;
  Files::TempFolder probe_;

 private:
  /// A template has no size of its own; its copies in the list are measured.
  static bool IsInCellTemplate(const Label& label) {
    const auto cell = label.GetNode().GetComponentInParent<KDScrollViewItem>();
    return cell && cell->Index() < 0 && cell->GetNode().GetComponentInParent<KDScrollView>();
  }

  /// Id 0 is what a record without data holds.
  void OnMissingText(TextId id) {
    if (id != 0) missingTexts_.push_back(Format("there is no text {0}", id));
  }

  ListenerId missingTextListener_;
};

TEST_F(Layouts, EveryOneBuildsAndItsLabelsFit) {
  ForEachLayout([this](Node& layout, const std::string& language) {
    if (!layout.GetComponent<RectTransform>()) return;
    language_ = language;
    EXPECT_THAT(BareProblems(layout), testing::IsEmpty());
    EXPECT_THAT(std::exchange(missingTexts_, {}), testing::IsEmpty());
  });
}

TEST_F(Layouts, EveryScreenOpens) {
  AllowError("");  // no player is logged in, which a screen may complain of
  EXPECT_THAT(ScreensWithoutLayout(), testing::IsEmpty());
  ForEachLayout([this](Node& layout, const std::string&) {
    if (layout.GetComponent<UIBase>()) EXPECT_THAT(ScreenProblems(layout), testing::IsEmpty());
  });
}

TEST_F(Layouts, TheChecksFindEachKindOfFault) {
  AllowError("");
  using testing::Contains;
  using testing::HasSubstr;
  ForEachLayout({"LayoutsProbeUI"}, [this](Node& layout, const std::string& language) {
    language_ = language;
    const std::vector<std::string> bare = BareProblems(layout);
    EXPECT_THAT(bare, Contains(HasSubstr("cramped is too small")));
    EXPECT_THAT(bare, Contains(HasSubstr("lonely wraps the last character")));
    EXPECT_THAT(bare, Contains(HasSubstr("field 'image' takes /LayoutsProbeUI/Image, which is only called after")));
    EXPECT_THAT(bare, Contains(HasSubstr("field 'closeButton' takes /LayoutsProbeUI/closeButton, a template's part, "
                                         "before its own /LayoutsProbeUI/closeButton")));
    const std::vector<std::string> problems = ScreenProblems(layout);
    EXPECT_THAT(problems, Contains(HasSubstr("absentButton")));
    EXPECT_THAT(problems, Contains(HasSubstr("no_such_sprite")));
    EXPECT_THAT(problems, Contains(HasSubstr("there is no text 299999999")));
    EXPECT_THAT(problems, Contains(HasSubstr("cramped overflows")));
  });
  EXPECT_THAT(ScreensWithoutLayout(), testing::IsEmpty());
  Assets::SetOverlay(nullptr);
  Templates::ForgetAll();
  EXPECT_THAT(ScreensWithoutLayout(), testing::ElementsAre(HasSubstr("LayoutsProbeUICtrl has no layout")));
  Assets::SetOverlay(std::make_shared<AssetPack>(probe_.Get()));
}

/// A window's title, its own or a long one that code sets, stays on its ribbon, and the ribbon ends before the close
/// button: a title too long for a narrow window shrinks rather than run under the button.
TEST_F(Layouts, WindowTitlesStayClearOfTheCloseButton) {
  ForEachLayout([this](Node& layout, const std::string&) {
    if (!layout.GetComponent<RectTransform>()) return;
    const Handle<Node> stage = ShowBare(layout);
    for (const Handle<RectTransform>& plate : stage->GetComponentsInChildren<RectTransform>(Inactive::Include)) {
      if (plate->GetNode().Name() != "titlePlate") continue;
      std::vector<Handle<RectTransform>> buttons;
      for (Handle<Node> frame = plate->GetNode().Parent(); frame && buttons.empty(); frame = frame->Parent()) {
        for (const Handle<Node>& child : frame->Children()) {
          if (child->GetComponent<Button>()) buttons.push_back(child->GetComponent<RectTransform>());
        }
      }
      const Handle<Label> label = plate->GetNode().GetComponentInChildren<Label>(Inactive::Include);
      const std::string own = label->Text();
      // Besides its own, two of the game's long titles: "Not enough action points" and "Send a reinforcement".
      for (const std::string& title : {own, L10Mgr::GetText(207000006), L10Mgr::GetText(208000041)}) {
        if (title.empty()) continue;
        SCOPED_TRACE(plate->GetNode().Path() + " titled \"" + title + '"');
        label->SetText(title);
        // The drawn text, from the label's own space into the world's.
        const Rect local = label->GetRect().LocalRect(), box = label->GetRect().WorldRect(),
                   text = label->Layout().Bounds();
        const float scale = box.Width() / local.Width();
        const Rect drawn{box.min + (text.min - local.min) * scale, box.min + (text.max - local.min) * scale};
        const Rect ribbon = plate->WorldRect();
        EXPECT_EQ(drawn.Intersection(ribbon), drawn) << "the text runs off its ribbon";
        for (const Handle<RectTransform>& button : buttons)
          EXPECT_FALSE(ribbon.Overlaps(button->WorldRect())) << "the ribbon runs under " << button->GetNode().Name();
      }
      label->SetText(own);
    }
    stage->Destroy();
    Step();
  });
}

}  // namespace

/*
 * Builds objects from YAML held in memory and checks what the template, scene and event code makes
 * of it. Sources stands in as the current asset source: it expands a text with the theme and hands
 * it on as a document. Documents installs it for the length of a test, and Open stores a text as
 * "Page" and instantiates it. The tests then look at the result by path, or raise events and read
 * the probes' journal.
 */
#include <gmock/gmock.h>

#include "engine/scene/Probe.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"

namespace {

/// Sources by name, standing in for the packs.
class Sources : public AssetSource {
public:
    // Only the name counts; the kind is ignored. An unknown name gives null, whereas a theme or a
    // used file that is absent reaches the expander as an empty node.
    std::shared_ptr<Asset> Find(std::string_view, const std::string& name) override {
        const auto parse = [this](const std::string& file) {
            return texts.contains(file) ? Node::ParseYaml(texts[file], file + ".yaml") : Node();
        };
        if (!texts.contains(name)) return nullptr;
        // The expanded tree goes through its binary form and back, so every document built here
        // tests that form too.
        const Node expanded = TemplateExpander(parse("theme"), parse).Expand(parse(name));
        return std::make_shared<Document>(Node::FromBinary(expanded.ToBinary(), name));
    }

    std::map<std::string, std::string> texts = {
        {"theme", "{margin: 24, accent: '#ff0000', loud: $accent}"},
        {"Knob", R"(
Knob:
  params: {text: none, click: ~}
  left: 0
  width: 200
  height: 64
  +Probe: {label: $text, mood: Wild, partner: /Face, pressed: $click}
  Face: {+Probe: {tint: $loud@0.2, partner: ^}}
  Spare: {})"},
    };
};

class Documents : public ProbeTest {
protected:
    Documents() { AssetSource::SetCurrent(sources); }
    ~Documents() override { AssetSource::SetCurrent(nullptr); }

    // A template that was built is kept, so a test can open one good page only. One that failed to
    // build is read afresh, which the test of faults relies on.
    Ref<SceneObject> Open(const std::string& yaml) {
        sources->texts["Page"] = yaml;
        return Instantiate(Templates::Find("Page"));
    }

    static Ref<Probe> At(Ref<SceneObject> top, const char* path) { return top->Find(path)->GetComponent<Probe>(); }

    // Made before the constructor's body runs, which hands it over as the current source.
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();
};

}  // namespace

TEST_F(Documents, UseMergesOverridesAndEachFileKeepsItsOwnTop) {
    const auto page = Open(R"(
Page:
  width: 720
  height: 100
  +Probe: {}
  Face: {}
  Ok: {use: Knob, text: Go, right: $margin, y: -$margin, click: /Probe.Say, +Probe: {mood: Calm}, Spare: ~}
  Ok#2: {use: Knob, index: 0})");
    // "index: 0" moves Ok#2 to the front, so the children are Ok#2, Face and Ok. The page's own
    // Face has no probe: were "/Face" in Knob looked up from the page, the partner links would
    // fail.
    const auto plain = page->Child(0), ok = page->Child(2);
    EXPECT_EQ(At(plain, ".")->label, "none");
    EXPECT_EQ(At(plain, ".")->mood, Probe::Mood::Wild);
    EXPECT_EQ(At(ok, ".")->label, "Go");
    EXPECT_EQ(At(ok, ".")->mood, Probe::Mood::Calm);
    EXPECT_EQ(At(ok, ".")->partner, At(ok, "Face"));
    EXPECT_EQ(At(ok, "Face")->partner, At(ok, "."));
    EXPECT_EQ(At(ok, "Face")->tint, (Color{1, 0, 0, 0.2f}));
    EXPECT_FALSE(ok->Find("Spare"));
    // The page is centred, so its right edge is at 360; less the margin of 24 and the width of
    // 200, the left side is at 136. The centre is at y -24, and half the height of 64 puts the
    // bottom at -56.
    EXPECT_EQ(ok->GetRect()->WorldCorners()[0], Vector3(136, -56, 0));

    Probe::TakeJournal();
    At(ok, ".")->pressed.Raise();
    EXPECT_EQ(Probe::TakeJournal(), "Page.Say");
}

TEST_F(Documents, BoundListenersPickAnOverloadRunFirstAndSurviveRemoveAll) {
    const auto probe = At(Open(R"yaml(
Page:
  +Probe:
    pressed: [Probe.Say, "Tip/Probe.Say(3)", "Probe.Say(a/b.c)", "Tip/SceneObject.SetActive(false)"]
    counted: Probe.Say
  Tip: {+Probe: {}})yaml"),
                          ".");
    probe->counted.Add([](int) { Probe::Write("added"); });
    Probe::TakeJournal();
    probe->pressed.Raise();
    probe->counted.Raise(8);
    probe->counted.RemoveAll();
    probe->counted.Raise(9);
    // The argument picks the overload: none, the number 3, or a text. "counted" passes on its own
    // number, and after RemoveAll only the listener added in code is missing, so 9 is still said.
    EXPECT_EQ(Probe::TakeJournal(), "Page.Say Tip.Say#3 Page.Say:a/b.c Tip.Deactivate Page.Say#8 added Page.Say#9");
    EXPECT_EQ(probe->pressed.BoundCount(), 4u);
}

TEST_F(Documents, ACopyLinksInsideItselfAndKeepsOutwardLinks) {
    const auto page = Open(R"(
Page:
  +Probe: {}
  Row:
    +Probe: {partner: /, pressed: Cell/Probe.Say, slots: [{size: 2, holder: Cell}, {holder: "template:Knob"}]}
    Cell: {+Probe: {}})");
    // Set once the page stands, so it runs for the copy alone. The links must already lead into
    // the copy when Create comes, or this would rename the page's own Cell.
    Probe::reactions["Row.Create"] = [](Probe& row) { row.slots[0].holder->SetName("Mine"); };
    const auto copy = At(Instantiate(page->Find("Row"), page), ".");
    EXPECT_EQ(copy->partner, At(page, "."));
    EXPECT_EQ(copy->slots[0].size, 2);
    EXPECT_EQ(copy->slots[1].holder, Templates::Find("Knob"));
    EXPECT_TRUE(page->Child(0)->Find("Cell"));

    Probe::TakeJournal();
    copy->pressed.Raise();
    EXPECT_EQ(Probe::TakeJournal(), "Mine.Say");
}

// Each case becomes the third line of the page, hence "Page.yaml:3: ". The last one has an empty
// reason, so only the place of the parser's message is checked.
TEST_F(Documents, FaultsGiveFileLineAndReasonAndLeaveNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {"+Nothing: {}", "unknown component 'Nothing'"},
        {"+Probe: {lable: x}", "unknown field 'lable'"},
        {"+Probe: {mood: Sad}", "unknown value 'Sad'"},
        {"+Probe: {partner: Gone}", "'Gone' leads nowhere"},
        {"+Probe: {partner: Fine}", "Page/Fine has no Probe"},
        {"+Probe: {pressed: Probe.Sing}", "Probe has no operation 'Sing'"},
        {"+Probe: {pressed: SceneObject.SetActive(2)}", "SceneObject.SetActive does not take"},
        {"+Probe: {slots: [{size: big}]}", "expected a whole number"},
        {"A: {use: Gone}", "there is no template 'Gone'"},
        {"A: {use: Page}", "'Page' uses itself"},
        {"A: {use: Knob, txet: x}", "'txet' is neither"},
        {"width: $gap", "'$gap' is neither"},
        {"Fine: {}", "'Fine' is given twice"},
        {"A: {]", ""},
    };
    const size_t liveObjects = Object::LiveCount();
    for (const auto& [line, reason] : cases)
        EXPECT_THAT([&] { Open(std::string("Page:\n  Fine: {}\n  ") + line); },
                    testing::ThrowsMessage<SourceError>(testing::StartsWith(std::string("Page.yaml:3: ") + reason)));
    // No frame has passed since the failures, so half-built objects must be gone at once and not
    // at the frame's end.
    EXPECT_EQ(Object::LiveCount(), liveObjects);
}

TEST_F(Documents, AWrittenSceneBuildsTheSameAgain) {
    const Ref<SceneObject> roots[] = {
        Open("Page: {use: Knob, text: $$, click: Face/Probe.Say(4), Spare: {active: false, layer: 9}}"),
        Spawn("/far: {position: [0.1, 2, 3], rotation: [0, 40, 0], +Probe: {enabled: false}}")};
    // A link from one root to another, which must survive since both are written together.
    At(roots[1], ".")->partner = At(roots[0], "Face");
    const std::string written = Templates::Write(roots, {}).ToBinary();

    const auto rebuilt = Templates::Build(Node::FromBinary(written, "written"), /*isScene*/ true);
    EXPECT_EQ(Templates::Write(rebuilt, {}).ToBinary(), written);
    EXPECT_EQ(At(rebuilt[1], ".")->partner, At(rebuilt[0], "Face"));
    EXPECT_EQ(rebuilt[1]->Position(), Vector3(0.1f, 2, 3));
    EXPECT_EQ(rebuilt[0]->GetRect()->Size(), Vector2(200, 64));
    // Every proper prefix must be refused, the empty one included.
    for (size_t length = 0; length < written.size(); ++length)
        EXPECT_THROW(Node::FromBinary(written.substr(0, length), "cut"), SourceError);
}

TEST_F(Documents, SingleLoadsReplaceScenesAndCanBeHeld) {
    sources->texts["First"] = "{Old: {+Probe: {partner: /Kept}}, Kept: {+EarlyProbe: {}}}";
    sources->texts["Second"] = "New: {}";
    sources->texts["Extra"] = "Added: {}";
    Scenes::LoadNow("First");
    // Kept is listed after Old, but the order of -1 puts its EarlyProbe first.
    EXPECT_TRUE(Probe::TakeJournal().starts_with("Kept.Create"));
    SceneObject::FindInScenes("Kept")->KeepAcrossScenes();

    const auto load = Scenes::LoadAsync("Second");
    load->allowActivation = false;
    StepSeconds(1);
    // A held load stops at 0.9 and leaves the old scene standing.
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_TRUE(SceneObject::FindInScenes("Old"));

    load->allowActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(SceneObject::FindInScenes("Old"));
    EXPECT_TRUE(SceneObject::FindInScenes("Kept"));
    EXPECT_EQ(Time::Level(), 0);

    Scenes::Load("Extra", SceneMode::Additive);
    // This would replace the scene, but it fails: Second stays active and the level's time runs on
    // to 0.5. The additive load changes neither.
    Scenes::Load("Absent");
    StepSeconds(0.5f);
    EXPECT_EQ(errors.Take("there is no scene 'Absent'"), 1);
    EXPECT_EQ(Scenes::ActiveName(), "Second");
    EXPECT_EQ(SceneObject::FindInScenes("Added")->SceneName(), "Extra");
    EXPECT_NEAR(Time::Level(), 0.5f, 1e-3f);
}

TEST_F(Documents, AForgottenTemplateGoesAtTheFrameEndAndIsBuiltAnewLeavingItsCopies) {
    const Ref<SceneObject> first = Templates::Find("Knob");
    const Ref<SceneObject> copy = Instantiate(first);
    Templates::Forget("Knob");
    Templates::Forget("Never built");
    // Forgetting takes effect at the end of the frame, so the reference still holds here.
    EXPECT_TRUE(first);
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(copy);
    const Ref<SceneObject> second = Templates::Find("Knob");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(Templates::Find("Knob"), second);
}

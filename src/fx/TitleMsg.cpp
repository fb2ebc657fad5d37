/*
 * Text meshes are built once, when the presets are created, and kept in a map; a title looks its
 * mesh up there, so the presets must exist before a title is shown. Showing gives the mesh to the
 * face and the shadow, fits it to the view, hides both and resets the clock. Each tick then works
 * out pose, texture offset and alpha from the elapsed time, and the last one deactivates the
 * object. The UI camera's clear flag is refreshed after the title is switched on or off.
 */
#include "fx/TitleMsg.h"

#include "data/STR.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "ui/UICamera.h"
#include "wire/MathV.h"

namespace {

// Real seconds.
constexpr float INNER_LENGTH = 0.6f, FADEOUT_START = 0.85f, FADEOUT_LENGTH = 0.75f, END_TIME = 1.6f;

constexpr float OFFSET_START = -10, OFFSET_END = -20;
constexpr float SCROLL_START = -4, SCROLL_END = 3;
constexpr float DriftDegrees = 16, SwingInDegrees = -90;
constexpr float SHADOW_ALPHA = 0.85f;
constexpr Color ShadowColor{0.7f, 0.7f, 0.7f};
/// A word crosses the middle of the view as it scrolls; there it may take this share of the view's width. A longer one,
/// as some languages' words are, is shrunk to it rather than run off both sides of a narrow screen.
constexpr float WidestShareOfView = 0.9f;

void KeepOutOfLighting(Renderer& renderer) {
    renderer.useLightProbes = renderer.castShadows = renderer.receiveShadows = false;
}

}  // namespace

REGISTER_COMPONENT(TextMeshPresets, Component);
REGISTER_COMPONENT(TitleMsg, Component);

void TextMeshPresets::Word::Describe(Type<Word>& type) {
    type.Field("preset", &Word::preset).Field("text", &Word::text);
}

void TextMeshPresets::Describe(Type<TextMeshPresets>& type) {
    type.Field("presets", &TextMeshPresets::presets)
        .Field("words", &TextMeshPresets::words)
        .Field("style", &TextMeshPresets::style)
        .Field("digitSize", &TextMeshPresets::digitSize)
        .Field("defaultMaterial", &TextMeshPresets::defaultMaterial)
        .Field("defaultEdgeMaterial", &TextMeshPresets::defaultEdgeMaterial);
}

void TextMeshPresets::OnCreate() {
    single = this;
    // Single glyphs differ from the words in size alone. The test below counts bytes, so a glyph
    // that takes several bytes in UTF-8 gets the common style.
    SolidTextStyle digitStyle = style;
    digitStyle.size = digitSize;
    for (const std::string& text : presets)
        dicPresets[text] = MakeSolidText(text, text.size() == 1 ? digitStyle : style);
    // The words come after the plain presets, so a word whose name is also a plain preset replaces
    // that mesh.
    for (const auto& [preset, text] : words) {
        MeshPtr mesh = MakeSolidText(STR::Get(text), style);
        mesh->name = preset;  // the messages ask for it by its preset's name in every language
        dicPresets[preset] = std::move(mesh);
    }
}

MeshPtr TextMeshPresets::GetPreset(std::string_view key) const {
    // The map's transparent comparison finds a string view without building a string.
    const auto found = dicPresets.find(key);
    return found == dicPresets.end() ? nullptr : found->second;
}

Ref<SceneObject> TextMeshPresets::InstantiateFromPreset(std::string objName, std::string_view presetName) const {
    const Ref<SceneObject> object = SceneObject::Create(std::move(objName));
    object->SetLayer(Owner()->Layer());
    MeshRenderer& renderer = *object->AddComponent<MeshRenderer>();
    renderer.SetMesh(GetPreset(presetName));
    // Text with depth takes a second material for its edges; flat text has one.
    if (style.depth > 0)
        renderer.SetSharedMaterials({defaultMaterial, defaultEdgeMaterial});
    else
        renderer.SetSharedMaterial(defaultMaterial);
    KeepOutOfLighting(renderer);
    return object;
}

void TitleMsg::Describe(Type<TitleMsg>& type) {
    type.Field("PIVOT", &TitleMsg::PIVOT)
        .Field("renderText", &TitleMsg::renderText)
        .Field("renderShadow", &TitleMsg::renderShadow)
        .Field("view", &TitleMsg::view);
}

void TitleMsg::Show(std::string_view text) {
    for (const Ref<MeshRenderer> renderer : {renderText, renderShadow}) {
        renderer->SetMesh(TextMeshPresets::single->GetPreset(text));
        KeepOutOfLighting(*renderer);
    }
    // Needs the new mesh in place, since it measures its bounds.
    FitToView();
    // Hidden until the first tick has posed it; otherwise the pose left by the last showing could
    // be seen.
    SetDrawn(false);
    SetAlpha(1);
    elapsed = 0;
    // Ends a delay still pending from an earlier call, which would set the clock back to 0 in the
    // middle of this title.
    StopAllRoutines();
    Owner()->SetActive(true);
    UICamera::RefreshClearFlag();
}

void TitleMsg::FitToView() {
    const Ref<SceneObject> letters = renderText->Owner()->Parent();
    const MeshPtr& mesh = renderText->SharedMesh();
    // Read at the first showing: an inactive title is shown before it is created.
    if (!lettersScale) lettersScale = letters->LocalScale().x;
    // Starts from the remembered scale, not the current one, so that a long word's shrinking does
    // not carry over to the next. Without a view, a mesh or bounds this scale stands.
    float scale = *lettersScale;
    if (view && mesh && !mesh->LocalBounds().IsEmpty()) {
        const SceneObject& eye = *view->Owner();
        // Measured to the parent, because the title itself moves as it scrolls.
        const float distance = Vector3::Dot(Owner()->Parent()->Position() - eye.Position(), eye.Forward());
        const float room = view->ViewHeight(distance) * view->Aspect() * WidestShareOfView;
        // Only ever shrinks. With room for 14.4 and a word 18 wide at the template's scale, the
        // factor is 0.8; a word 10 wide keeps 1.
        scale *= std::min(1.f, room / (mesh->LocalBounds().Size().x * *lettersScale));
    }
    letters->SetLocalScale(Vector3::One * scale);
}

// The routine starts after the showing, which stops all routines and activates the object.
void TitleMsg::ShowDelayed(std::string_view text, float delay) {
    Show(text);
    Start(BeginAfter(delay));
}

Routine TitleMsg::BeginAfter(float delay) {
    // A negative clock makes the tick return at once, so the title stays hidden as the showing
    // left it.
    elapsed = -1;
    co_await RealSeconds(delay);
    elapsed = 0;
}

void TitleMsg::Tick() {
    if (elapsed < 0) return;
    elapsed += Time::UnscaledDelta();
    const float rate = elapsed / END_TIME;

    const float swungIn = MathV::RATE_DEC(std::min(1.f, elapsed / INNER_LENGTH));
    // Two turns add up: a slow drift through the whole title and a swing confined to its first 0.6
    // seconds. At 0.8 seconds the rate is 0.5 and the drift passes 0 degrees.
    const float yaw = Math::LerpUnclamped(-DriftDegrees, DriftDegrees, rate) + Math::Lerp(SwingInDegrees, 0, swungIn);
    const Quaternion turn = Quaternion::Euler(0, yaw, 0);
    const Vector3 pivot = Vector3::Right * PIVOT;
    // Turns the scrolled place about the pivot rather than the origin. With no turn the pivot
    // cancels out, and at a rate of 0.5 the x is -0.5.
    Owner()->SetLocalPosition(turn * (Vector3::Right * Math::LerpUnclamped(SCROLL_START, SCROLL_END, rate) - pivot) +
                              pivot);
    Owner()->SetLocalRotation(turn);

    // The last frame may overshoot the end, so the rate can pass 1 here.
    const float offset = Math::LerpUnclamped(OFFSET_START, OFFSET_END, MathV::RATE_DEC(rate));
    renderShadow->OwnMaterial()->SetTextureOffset(Material::MainTextureId(), {offset, 0});
    // The fade ends with the title, as 0.85 + 0.75 = 1.6. At 1.225 seconds the alpha is 0.5.
    if (elapsed > FADEOUT_START) SetAlpha(Math::Clamp01(1 - (elapsed - FADEOUT_START) / FADEOUT_LENGTH));
    SetDrawn(true);

    if (elapsed < END_TIME) return;
    Owner()->SetActive(false);
    UICamera::RefreshClearFlag();
}

// The face keeps its own colours and changes in alpha alone, while the shadow's colour is written
// whole. An alpha of 0.5 gives the shadow 0.425.
void TitleMsg::SetAlpha(float alpha) {
    for (const MaterialPtr& material : renderText->OwnMaterials())
        material->SetMainColor(material->MainColor().WithAlpha(alpha));
    renderShadow->OwnMaterial()->SetMainColor(ShadowColor.WithAlpha(SHADOW_ALPHA * alpha));
}

void TitleMsg::SetDrawn(bool drawn) {
    renderText->SetEnabled(drawn);
    renderShadow->SetEnabled(drawn);
}

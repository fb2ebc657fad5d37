/*
 * Fits a text's rectangle and a frame around it to the words, swaps a text key for its words once,
 * and keeps ready-made quads for single characters. TextFit works on the Text beside it, which
 * CheckBase looks up on first need, and remembers widths if that Text is a TextCached. Words
 * changed other than through TextFit's SetText need a call of Fit, since after OnBegin nothing
 * here refits by itself.
 */
#include "ui/widgets/TextFit.h"

#include "data/STR.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Reflection.h"

REGISTER_COMPONENT(TextFit, Component);
REGISTER_COMPONENT(TextLocalizer, Component);
REGISTER_COMPONENT(TextCached, Text);

void TextFit::Describe(Type<TextFit>& type) {
    type.Field("minSize", &TextFit::minSize)
        .Field("parentFrame", &TextFit::parentFrame)
        .Field("parentFrameDelta", &TextFit::parentFrameDelta);
}

Text& TextFit::CheckBase() {
    if (!textBase) textBase = GetComponent<Text>();
    return *textBase;
}

void TextFit::OnCreate() { isCachedText = dynamic_cast<TextCached*>(&CheckBase()) != nullptr; }

void TextFit::OnDeactivate() {
    if (textBase) textBase->SetEnabled(false);
}

void TextFit::SetText(std::string_view value) {
    CheckBase().SetText(value);
    Fit();
}

float TextFit::MeasureWidth() {
    if (!isCachedText) return preferedWidth();
    // Keyed by the words alone, so a stored width holds only while font and size stay the same.
    const auto [entry, isNew] = cachedWidth.try_emplace(GetText());
    if (isNew) entry->second = preferedWidth();
    return entry->second;
}

void TextFit::Fit() {
    const Text& text = CheckBase();
    const Ref<RectTransform> own = GetRect();
    const bool wraps = text.GetHorizontalOverflow() == HorizontalOverflow::Wrap;
    // Off is -1 and so never beats a measured width: it means no minimum.
    const float width = std::max(minSize.x, MeasureWidth());
    if (!wraps) own->SetWidth(width);
    if (!parentFrame) return;

    // A text 130 wide with delta 20 makes the frame 150 wide, or 120 if it wraps in a rectangle of
    // 100.
    if (parentFrameDelta.x != Off)
        parentFrame->SetWidth((wraps ? std::min(width, own->Width()) : width) + parentFrameDelta.x);
    if (parentFrameDelta.y == Off) return;
    const bool truncates = text.GetVerticalOverflow() == VerticalOverflow::Truncate;
    const float height = std::max(minSize.y, preferedHeight());
    parentFrame->SetHeight((truncates ? std::min(height, own->Height()) : height) + parentFrameDelta.y);
}

void TextLocalizer::OnCreate() {
    const auto text = GetComponent<Text>();
    // Before any texts are loaded every key reads as nothing.
    if (const std::string words = text ? STR::Get(text->GetText()) : ""; !words.empty()) text->SetText(words);
    // Only this component goes; the text stays, still showing its key if no words were found.
    Destroy(this);
}

void TextCached::BuildMesh(CanvasMesh& mesh) {
    if (Utf8::Length(GetText()) != 1) return Text::BuildMesh(mesh);
    // Stored quads point into the glyph atlas, so a new generation makes them all stale.
    if (cachedGeneration != GlyphAtlas::Shared().Generation()) Forget();
    cachedGeneration = GlyphAtlas::Shared().Generation();

    const Rect area = GetRect()->LocalRect();
    const auto found = std::ranges::find(cached, GetText(), &Quad::character);
    if (found != cached.end() && found->color == GetColor() && found->area == area && found->fontSize == FontSize() &&
        found->pixelsPerUnit == PixelsPerUnit()) {
        mesh.vertices.assign(found->vertices.begin(), found->vertices.begin() + found->vertexCount);
        mesh.indices.assign(found->indices.begin(), found->indices.begin() + found->indexCount);
        return;
    }
    Text::BuildMesh(mesh);
    if (mesh.vertices.size() > Quad{}.vertices.size() || mesh.indices.size() > Quad{}.indices.size()) return;
    // One slot for each character: a new colour or size overwrites the character's own quad, while
    // a 13th different character takes the slot of the first.
    Quad& quad = found != cached.end() ? *found : cached[std::exchange(nextReplaced, (nextReplaced + 1) % cachedCount)];
    quad.character = GetText();
    std::ranges::copy(mesh.vertices, quad.vertices.begin());
    std::ranges::copy(mesh.indices, quad.indices.begin());
    quad.vertexCount = mesh.vertices.size();
    quad.indexCount = mesh.indices.size();
    quad.color = GetColor();
    quad.area = area;
    quad.fontSize = FontSize();
    quad.pixelsPerUnit = PixelsPerUnit();
}

void TextCached::Forget() {
    // An empty character matches nothing, as only texts of one character are looked up.
    for (Quad& quad : cached) quad.character.clear();
}

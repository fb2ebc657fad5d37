/*
 * Draws a clan's emblem from a single 16-bit id, which yields both a texture and a colour index.
 * The dark colour tints the image itself, while the medium and bright ones go into a material of
 * the emblem's own. OnCreate has to find the RawImage before Build is called, or the id is stored
 * and nothing is drawn.
 */
#include "social/ClanMark.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/canvas/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"

REGISTER_COMPONENT(ClanMark, Component);

namespace {

constexpr Color Bytes(uint8_t r, uint8_t g, uint8_t b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }

}  // namespace

// The three palettes run in the same order, red, green, blue, purple, yellow, so a change of order
// must be made in all of them.
const std::array<Color, ClanMark::COLORS> ClanMark::DARK = {Bytes(64, 12, 3), Bytes(3, 53, 26), Bytes(3, 34, 73),
                                                            Bytes(58, 2, 88), Bytes(77, 65, 0)};
const std::array<Color, ClanMark::COLORS> ClanMark::MEDIUM = {
    Bytes(219, 91, 50), Bytes(72, 134, 100), Bytes(52, 138, 180), Bytes(132, 54, 191), Bytes(184, 171, 0)};
const std::array<Color, ClanMark::COLORS> ClanMark::BRIGHT = {
    Bytes(255, 239, 214), Bytes(225, 255, 218), Bytes(214, 238, 255), Bytes(255, 231, 253), Bytes(255, 253, 231)};

void ClanMark::Describe(Type<ClanMark>&) {}

// Ids outside the range fall to the nearest end: with five colours, 7 becomes 4 and -1 becomes 0.
int32_t ClanMark::ColorIndexOf(int16_t clanMarkid) { return std::clamp(GetColorID(clanMarkid), 0, COLORS - 1); }
int32_t ClanMark::MarkIndexOf(int16_t clanMarkid) { return std::clamp(GetMarkID(clanMarkid), 0, MARKS - 1); }

std::string ClanMark::TextureNameOf(int16_t clanMarkid) {
    return fmt::format("clanmark{:02d}", MarkIndexOf(clanMarkid));
}

void ClanMark::OnCreate() { image = GetComponent<RawImage>(); }

void ClanMark::Build(int16_t value) {
    id = value;
    _build_image();
}

void ClanMark::_build_image() {
    if (!image) return;
    const std::string name = TextureNameOf(id);
    const TexturePtr& current = image->GetTexture();
    std::string currentName = current ? current->name : "";
    // The wanted name is lower case, as in "clanmark03", so the current one is lowered before
    // comparing; a match saves fetching the texture again.
    std::ranges::transform(currentName, currentName.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!current || currentName != name) image->SetTexture(AssetMgr::obj->GetTexture(name));
    image->SetColor(GetDarkColor(id));
    // Copied once and then reused, so these colours do not reach other images that share the
    // material.
    if (!newMaterial) newMaterial = image->GetMaterial() ? image->GetMaterial()->Copy() : nullptr;
    if (!newMaterial) return;
    newMaterial->SetColor("_Medium", GetMediumColor(id));
    newMaterial->SetColor("_Color", GetBrightColor(id));
    image->SetMaterial(newMaterial);
}

#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/render/Forward.h"
#include "engine/scene/Component.h"
#include "wire/ClanEmblem.h"

class RawImage;

/// A clan's emblem on a raw image: one of 64 marks in one of five colour sets. An emblem id is the colour index
/// times 1000 plus the mark index. The mark's picture holds grey levels that the emblem shader turns into the set's
/// dark (the image's tint), medium and bright colours.
class ClanMark : public Component {
public:
    static constexpr int COLORS = Tolvenmark::ClanEmblem::COLORS;
    static constexpr int MARKS = Tolvenmark::ClanEmblem::MARKS;
    static const std::array<Color, COLORS> DARK, MEDIUM, BRIGHT;

    static void Describe(Type<ClanMark>& type);

    static int32_t GetColorID(int16_t clanMarkid) { return clanMarkid / Tolvenmark::ClanEmblem::ID_PER_COLOR; }
    static int32_t GetMarkID(int16_t clanMarkid) { return clanMarkid % Tolvenmark::ClanEmblem::ID_PER_COLOR; }
    /// An id from the server may be anything: these stay within the palette and the marks.
    static int32_t ColorIndexOf(int16_t clanMarkid);
    static int32_t MarkIndexOf(int16_t clanMarkid);
    static Color GetDarkColor(int16_t clanMarkid) { return DARK[ColorIndexOf(clanMarkid)]; }
    static Color GetMediumColor(int16_t clanMarkid) { return MEDIUM[ColorIndexOf(clanMarkid)]; }
    static Color GetBrightColor(int16_t clanMarkid) { return BRIGHT[ColorIndexOf(clanMarkid)]; }
    /// "clanmark00" to "clanmark63".
    static std::string TextureNameOf(int16_t clanMarkid);

    void Build(int16_t id);

private:
    void OnCreate() override;
    void _build_image();

    int16_t id = -1;
    Ref<RawImage> image;
    MaterialPtr newMaterial;
};

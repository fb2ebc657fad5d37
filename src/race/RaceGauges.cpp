/*
 * Drives the boost gauge and the place number of the race's HUD. Showing the gauge ties it to the
 * physics of the followed car and sizes its bars from that car's boost times. After that each
 * frame reads the charge from there, and does nothing while there is no target. The charge is
 * followed first, because it kindles the fire and stores the levels that the flame and the
 * blinking then use. The place number only turns a position into text.
 */
#include "race/RaceGauges.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Reflection.h"
#include "race/HudPanels.h"
#include "race/Race.h"
#include "track/CarDriving.h"
#include "track/CarPhysic.h"
#include "ui/Any.h"

namespace {

// In canvas units.
constexpr float WIDTH_BY_SEC = 52, MIN_FILLED = 20, GAP_WITH_EXTRAS = 28;
constexpr float FrameInset = 6, OutlineMargin = 35;

constexpr float SEC_PER_PIECE = 0.5f;
// The flame's frames lie on a sheet of 4 columns by 8 rows, 32 in all.
constexpr int NUM_FIRE_HOR = 4, NUM_FIRE_VER = 8, NUM_FIRE = NUM_FIRE_HOR * NUM_FIRE_VER;
constexpr float FIRE_GAP = 0.03f;

// A second.
constexpr float FireKindling = 4, TWINKLE_SPEED = 20, TWINKLE_FULL_SPEED = 12;

constexpr Color FillColor{1, 1, 0, 0.824f}, BurnColor{1, 0, 0, 0.824f}, DarkRed{0.549f, 0, 0, 1};

}  // namespace

REGISTER_COMPONENT(Booster, UIRaceEffector);

void Booster::Describe(Type<Booster>& type) {
    type.Field("startGauge", &Booster::startGauge)
        .Field("endGauge", &Booster::endGauge)
        .Field("startFilled", &Booster::startFilled)
        .Field("endFilled", &Booster::endFilled)
        .Field("rtGauge", &Booster::rtGauge)
        .Field("rtFilled", &Booster::rtFilled)
        .Field("fire", &Booster::fire)
        .Field("fireShadow", &Booster::fireShadow)
        .Field("boost", &Booster::boost)
        .Field("title", &Booster::title)
        .Field("fullline", &Booster::fullline)
        .Field("first", &Booster::first)
        .Field("filled", &Booster::filled);
}

void Booster::Show(float delay) {
    fireShadow->Owner()->SetActive(false);
    if (!Race::single || !Race::single->traceCar) return;
    // Taken once here; the steps of each frame do not look it up again, so a change of followed
    // car needs another Show.
    target = Race::single->traceCar->physic;

    // For 3 seconds of boost the frame is 136 wide and maxFilled 130; a full bar is then 130 + 20
    // = 150.
    leftWidth = target->boosterSec * WIDTH_BY_SEC - MIN_FILLED;
    maxFilled = leftWidth - FrameInset;
    rtGauge->SetWidth(leftWidth);
    rtFilled->SetWidth(MIN_FILLED);
    filled->SetColor(FillColor);

    const float extraPieces = target->boosterExtraSec / SEC_PER_PIECE;
    BuildPieces(extraPieces);
    // With 1.25 extra seconds there are 2.5 pieces, and the outline is 70 + 130 + 35 = 235 wide.
    fullline->GetRect()->SetWidth(extraPieces * GAP_WITH_EXTRAS + maxFilled + OutlineMargin);
    // Matches the bars as just drawn, empty, so any charge already there shows up as a change on
    // the next frame.
    lastFilled = lastAdditional = 0;
    UIRaceEffector::Show(delay);
}

void Booster::BuildPieces(float count) {
    // The first piece is the template for the others and has to survive, so clearing starts at 1.
    for (size_t i = 1; i < pieces.size(); ++i) DestroyImmediate(pieces[i]->Owner());
    pieces = {first};
    filledPieces = {Any::Child<Image>(first, "Filled")};
    // Reset before cloning, because the copies take over these fill amounts.
    first->SetFillAmount(1);
    filledPieces[0]->SetFillAmount(0);

    const int last = std::max(1, Math::CeilToInt(count)) - 1;
    for (int i = 1; i <= last; ++i) {
        const Ref<SceneObject> piece = Instantiate(first->Owner(), first->Owner()->Parent());
        piece->SetName(fmt::format("Piece{}", i));
        piece->SetAsFirstSibling();
        piece->GetRect()->SetAnchoredPosition(first->GetRect()->AnchoredPosition() + Vector2(GAP_WITH_EXTRAS * i, 0));

        // The loop runs only when last is at least 1, so this never divides by zero.
        const float along = static_cast<float>(i) / last;
        pieces.emplace_back(piece->GetComponent<Image>())->SetColor(Color::Lerp(startGauge, endGauge, along));
        filledPieces.emplace_back(Any::Child<Image>(piece, "Filled"))
            ->SetColor(Color::Lerp(startFilled, endFilled, along));
    }
    // A count of 2.5 makes three pieces, the last half filled. A count of 0 leaves the first one
    // with nothing filled.
    pieces.back()->SetFillAmount(count - last);
}

void Booster::LateTick() {
    if (!target) return;
    FollowCharge();
    Twinkle();
    AnimateFire();
    BlinkWhenFull();
}

void Booster::FollowCharge() {
    if (lastFilled != target->boosterFilled) {
        lastFilled = target->boosterFilled;
        rtFilled->SetWidth(lastFilled * maxFilled + MIN_FILLED);
        // Kindles at 4 a second while AnimateFire fades at 1, so the flame grows as long as the
        // charge moves and dies within a second after.
        fireBright += FireKindling * Time::UnscaledDelta();
    }
    if (lastAdditional != target->boosterAdditional) {
        lastAdditional = target->boosterAdditional;
        // With 0.75 seconds stored the pieces get 1.5, 0.5 and -0.5, so this counts on the fill
        // amount being held between 0 and 1.
        for (size_t i = 0; i < filledPieces.size(); ++i)
            filledPieces[i]->SetFillAmount(lastAdditional / SEC_PER_PIECE - static_cast<float>(i));
        fireBright += FireKindling * Time::UnscaledDelta();
    }
}

void Booster::Twinkle() {
    // One flash fades from red to yellow in a twentieth of a second, and the next begins only
    // while the boost lasts.
    if (twinkle > 0)
        twinkle = std::max(0.f, twinkle - TWINKLE_SPEED * Time::UnscaledDelta());
    else if (target->isBooster)
        twinkle = 1;
    filled->SetColor(Color::Lerp(FillColor, BurnColor, twinkle));
}

void Booster::AnimateFire() {
    fireShadow->Owner()->SetActive(fireBright > 0);
    if (fireBright <= 0) return;

    elapsedFireTile += Time::UnscaledDelta();
    if (elapsedFireTile >= FIRE_GAP) {
        // Keeps the remainder, so the flame's pace holds at uneven frame rates.
        elapsedFireTile -= FIRE_GAP;
        idxFireTile = (idxFireTile + 1) % NUM_FIRE;
        // The whole-number division is intended: frame 13 is column 1, row 5, at 0.25 and 0.625 of
        // the sheet.
        const float column = idxFireTile / NUM_FIRE_VER, row = idxFireTile % NUM_FIRE_VER;
        fire->SetUvRect({column / NUM_FIRE_HOR, row / NUM_FIRE_VER, 1.f / NUM_FIRE_HOR, 1.f / NUM_FIRE_VER});
    }
    fireBright = Math::Clamp01(fireBright - Time::UnscaledDelta());
    fire->SetColor({fireBright, fireBright, fireBright, 1});
    fireShadow->SetColor(Color::Black.WithAlpha(fireBright));

    const Ref<RectTransform> flame = fireShadow->GetRect();
    // Puts the flame at the end of the charge. One extra second on a full bar of 130 gives 56 +
    // 130 + 6 = 192.
    const float tip = lastAdditional / SEC_PER_PIECE * GAP_WITH_EXTRAS + maxFilled * lastFilled + FrameInset;
    flame->SetAnchoredPosition({tip, flame->AnchoredPosition().y});
}

void Booster::BlinkWhenFull() {
    const bool isFull = lastFilled >= 1 && !target->isBooster;
    // Twelve blinks a second, lit for the first half of each. The word boost takes the opposite
    // colour to the title and outline, so they alternate.
    if (isFull) twinkleFull = Math::Repeat(twinkleFull + TWINKLE_FULL_SPEED * Time::UnscaledDelta(), 1);
    const bool isLit = isFull && twinkleFull < 0.5f;
    fullline->Owner()->SetActive(isFull);
    fullline->SetColor(isLit ? Color::Yellow : DarkRed);
    title->SetColor(isLit ? Color::Yellow : DarkRed);
    boost->SetColor(isLit ? DarkRed : isFull ? Color::Yellow : Color::White);
}

REGISTER_COMPONENT(Position, UIRaceEffector);

void Position::Describe(Type<Position>& type) { type.Field("number", &Position::number); }

void Position::SetNumber(int pos) {
    constexpr int SuffixSize = 20;
    number->SetText(PlaceText(pos, SuffixSize));
}

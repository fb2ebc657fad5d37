#pragma once

#include <array>

#include "engine/scene/Component.h"

class CarDriving;
class MeshRenderer;
class Track;

/// A message of solid letters in the track's world: the lap board at the start line, or two words that slide across
/// the view. Add it to a new object; it destroys that object when it is over, unless it is a kept lap board.
class TrackMsg : public Component {
public:
    /// Builds a lap board and hides it, to be shown by `StartLapTime` again and again and hidden when it is over.
    void KeepLapBoard();
    /// `best` is the time to beat in seconds, or 0.
    void StartLapTime(int idx, float rate, float best);
    void StartSide(const std::string& msgA, const std::string& msgB, bool isRight);
    /// Two words across the view, on a kept side message that is free, or else on a new one that is kept.
    static void ShowSide(const char* upper, const char* lower, bool isRight);
    /// Makes that many kept side messages, hidden: behind the loading screen, so that a race's make nothing.
    static void KeepSideMessages(int count);

private:
    /// Minutes, tens of seconds, seconds, tenths and hundredths.
    using Digits = std::array<int, 5>;
    using DigitRenderers = std::array<Ref<MeshRenderer>, 5>;
    /// A time's glyphs: the digits and the marks between them.
    struct GlyphRow {
        std::array<Ref<SceneObject>, 7> glyphs;
        DigitRenderers digits;
    };

    void OnCreate() override;
    void LateTick() override;

    Ref<SceneObject> AddWord(std::string name, std::string_view key, Vector2 position, Vector3 scale);
    /// A word made before shows another, where `AddWord` would have put it.
    static void Reword(SceneObject& word, std::string_view key, Vector2 position, Vector3 scale);
    GlyphRow AddTime(const std::string& prefix, Vector2 shift);
    void BuildLapBoard(bool withBest);
    static void Place(const GlyphRow& time, Vector2 shift);
    static void FitBeforeTime(SceneObject& word, const GlyphRow& time);
    static void Show(const GlyphRow& time, const Digits& digits);
    /// Destroys the message, or hides a kept board.
    void End();
    void FitToView();
    void StandOnTrack();
    void MirrorClock();
    void Push();
    void Slide();

    Ref<Track> trk;
    Ref<CarDriving> car;

    bool timeAnimation = false;
    bool pushTrack = false;
    int idxTrk = 0;
    float rateTrk = 0;
    float meter = 0;
    float timePush = 0;
    bool isKept = false;
    Ref<SceneObject> bestWord, lapWord;
    GlyphRow bestTime, lapTime;
    Digits savedDigit{};

    bool posAnimation = false;
    Ref<SceneObject> trMsgA, trMsgB;
    float timeAni = 0;
};

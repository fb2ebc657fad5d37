#pragma once

#include "lists/ButtonRows.h"

namespace Tolvenmark {
struct VDictTrackDiffInfo;
struct VDictTrackInfo;
}  // namespace Tolvenmark

/// A track's badge: its outline, name and direction, and a dot when it is today's ranked race.
class UIEltDictTrack : public UIElt {
public:
    int64_t GetID() const override;
    void SetObj(const ListItem& obj) override;
    void Set() override;
    bool SetSelect(bool selected) override;

    /// From here on the dot is only for that difficulty.
    void SetDiffIcon(int32_t diff);
    void SetTrackBackAlpha(float to);

protected:
    void OnCreate() override;
    void OnBegin() override;

    const Tolvenmark::VDictTrackInfo* info = nullptr;

private:
    void SetAlarmIcon(int32_t diff);
    void SetAlarmIconWithDiff() { SetAlarmIcon(trackDiff); }
    void SetSelectedColor(bool selected);

    Ref<SceneObject> reverse;
    Ref<RawImage> reverseIcon, trackBack, iconDifficult;
    Color selectedColor = Color::White;
    float textOriPosY = 0;  ///< The name's height above the reverse marker,
    float textAvgPosY = 0;  ///< and where it sinks to without one.
    int32_t trackDiff = 0;
};

/// A row of the race tab, locked while the track is above the player's level.
class UIEltTrack : public UIEltDictTrack {
public:
    void Set() override;
    bool SetSelect(bool selected) override;

private:
    bool IsOpen() const;
};

/// A difficulty of the race tab, by its place in the list. It opens when the one below was won on the chosen track.
class UIEltTrackDiff : public UIEltIconButton {
public:
    int64_t GetID() const override;
    void Set() override;
    bool SetSelect(bool selected) override;
    void ShowAlarmIcon(bool show) override;

private:
    void OnBegin() override;
    void SetTrack(int64_t) { Set(); }
    void RefreshIconColor(bool selected);
    void SetAlarmIcon();

    const Tolvenmark::VDictTrackDiffInfo* info = nullptr;
    bool checkDiff = false;
};

/// A track's map, with its laps and length.
class UIEltTrackMap : public UIEltBase {
public:
    void Set(const Tolvenmark::VDictTrackInfo* info);

private:
    void OnCreate() override;
    /// The laps and the length share the card's foot: each takes the width of its words while both fit, and a share
    /// in proportion to them otherwise, so that the two are drawn at one size.
    void ShareFoot();

    Ref<RawImage> minimap;
    Ref<Text> lap, distance;
};

#pragma once

#include <array>
#include <map>

#include "lists/UIElt.h"
#include "ui/Page.h"
#include "wire/PvpRecords.h"
#include "wire/TimeStamp.h"

class CarInfo;
class Image;
class RawImage;
class Text;
class TextFit;
class UIEltDictTrack;
class UIList;

namespace Tolvenmark {
enum class ERaceType : int32_t;
}

/// A member of the PvP room, other than the player: portrait, flag, nick and level.
class UIEltPvpUserInfo : public UIElt {
public:
    static void Describe(Type<UIEltPvpUserInfo>& type);

    int64_t GetID() const override { return baseInfo ? baseInfo->m_nHostID : -1; }
    void SetObj(const ListItem& obj) override { baseInfo = obj.Record<Tolvenmark::VPVPUserInfo>(); }
    void Set() override;

private:
    std::shared_ptr<Tolvenmark::VPVPUserInfo> baseInfo;
    Ref<Text> level, nickname;
    Ref<RawImage> profile, nation;
};

/// The PvP room between the fixing of its track and the start: the other racers, the track, the seconds left, and the
/// player's choice of car (three in a tag room, each marked with its slot) and of driving mode. The PvP client opens
/// it, hands it the server's answers to car changes, and starts the race.
class PagePVPReady : public Page {
public:
    static constexpr int TagSlots = 3;
    /// The badge and mark of a slot that was emptied and waits for its next car.
    static constexpr float HalfMarked = 0.5f;

    static void Describe(::Type<PagePVPReady>& type);

    void OnChangeCarACK(int64_t id);
    void OnChangeTagCarACK(const Tolvenmark::RecordList<Tolvenmark::VCarInfo>& listCarInfo);

    /// The seconds to the start at the page's creation; the PvP client sets it straight away.
    float remainSec = 5;
    static bool autoPlayForPVP() { return isAutoPlayForPVP; }
    /// Whether the AI drives the player's PvP races, as last chosen in a room.
    static inline bool isAutoPlayForPVP = false;

    /// For tests of the slots.
    const std::array<int64_t, TagSlots>& TagUIDs() const { return tagUIDs; }
    int64_t CarUID() const { return carUID; }

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    void Tick() override;

    void ShowProfile();
    void ShowTrack();
    void SetUpNormal();
    void SetUpTag();
    void OnChangeNormalCar(int64_t id);
    void OnChangeTagCar(const std::vector<int64_t>& selected, bool initial);
    void OnCallBackBuildEltID(int64_t id);
    void OnChangeAuto(int64_t id);
    void SetTransformChangeNumST(Ref<UIElt> row, int slot, bool confirm);
    void ShowCar(int64_t uid);
    Tolvenmark::ERaceType RoomRaceType() const;

    Ref<UIEltDictTrack> selTrack;
    Ref<Text> mapDesc;
    Ref<UIList> userList;
    Ref<Text> txtLevel, txtNick;
    Ref<CarInfo> selCarInfo;
    Ref<RawImage> profile, nationFlag;
    Ref<UIList> carList;
    Ref<UIList> controlType;
    Ref<Text> txtRemainSec;
    std::vector<Ref<Image>> imgNumSTs;  ///< One a slot.

    int64_t carUID = -1;
    std::array<int64_t, TagSlots> tagUIDs{-1, -1, -1};
    TimeStamp timeReady{/*isGameTime*/ false};
    std::map<int, int64_t> dictPrevUID;
    int shownSeconds = -1;
};

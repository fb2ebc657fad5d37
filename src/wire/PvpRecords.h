/*
 * Describes PvP rooms, their members and race results. Room code can treat members alike through
 * the base class's car methods, while the two derived classes differ in whether they hold one car
 * or a list. A room keeps its members as pointers to the base, and the ListKind specialization
 * tells the two kinds apart by a flag.
 */
#pragma once

#include "wire/CarRecords.h"
#include "wire/DateTime.h"

namespace Tolvenmark {

/// A member of a PvP room.
struct VPVPUserInfo : Record {
    // A method, unlike the field of the same name in ranking entries; the value lives in m_sLv.
    std::int16_t m_sAccountLv() const { return m_sLv; }
    virtual std::shared_ptr<VCarInfo> GetCar(int /*index*/) const { return nullptr; }
    // The setter for the other kind of match does nothing: SetSingleCar leaves a tag member
    // unchanged, and SetMultiCar a 1 v 1 member.
    virtual void SetSingleCar(std::shared_ptr<VCarInfo> /*car*/) {}
    virtual void SetMultiCar(const RecordList<VCarInfo>& /*cars*/) {}
    virtual int GetCarCount() const { return 0; }

    std::int32_t m_nRoomUID = -1;
    std::int32_t m_nHostID = -1;
    std::int32_t m_nAccountUID = -1;
    std::int16_t m_sDBIdx = -1;
    std::string m_strNick;
    std::int16_t m_sLv = 0;
    std::int16_t m_sPVPChangeLv = 0;
    std::int32_t m_nPVPPoint = 0;
    std::string m_strProfile;
    std::string m_strNationCode;
    RecordList<VPartBaseInfo> m_listPart;
    Dictionary<std::int16_t, std::int16_t> m_dicAffinityLv;

    // Not sent.
    bool m_bLoadingComplete = false;

protected:
    void Fields(WireFields& wire) override;
};

/// A member of a 1 v 1 match.
struct VNPVPUserInfo : VPVPUserInfo {
    std::shared_ptr<VCarInfo> GetCar(int /*index*/) const override { return m_vCarInfo; }
    void SetSingleCar(std::shared_ptr<VCarInfo> car) override { m_vCarInfo = std::move(car); }
    int GetCarCount() const override { return 1; }

    // Starts as a default record rather than null, so GetCar has a car to return before
    // SetSingleCar is called.
    std::shared_ptr<VCarInfo> m_vCarInfo = std::make_shared<VCarInfo>();

protected:
    void Fields(WireFields& wire) override;
};

/// A member of a tag match.
struct VTPVPUserInfo : VPVPUserInfo {
    // The index must lie from 0 to GetCarCount() - 1; the 1 v 1 version ignores it.
    std::shared_ptr<VCarInfo> GetCar(int index) const override { return m_listCarInfo.at(index); }
    // Copies the list but not the cars, which stay shared with the caller.
    void SetMultiCar(const RecordList<VCarInfo>& cars) override { m_listCarInfo = cars; }
    int GetCarCount() const override { return static_cast<int>(m_listCarInfo.size()); }

    RecordList<VCarInfo> m_listCarInfo;

protected:
    void Fields(WireFields& wire) override;
};

/// The flag is true for 1 v 1 members and false for tag members.
template <>
struct ListKind<VPVPUserInfo> {
    static constexpr bool flagged = true;
    static bool FlagOf(const VPVPUserInfo& member);
    static std::shared_ptr<VPVPUserInfo> Create(bool flag);
};

struct VPVPRoom : Record {
    NESTED_ENUM(EState, std::int16_t, eWait, eFixMap, eLoading, ePlay);

    EState m_eState = EState::eWait;
    std::int16_t m_sPVPLv = 1;
    DateTime m_dCountdown = DateTime::Now();
    std::int16_t m_sRemainTime = 120;  // seconds left to wait for members
    std::int16_t m_sTrackID = 0;
    std::uint8_t m_byTrackDiff = 0;
    std::int32_t m_nAdminID = -1;  // a host id
    bool m_bCodeMatch = false;
    std::string m_strCodeMatch;
    RecordList<VPVPUserInfo> m_listUser;

protected:
    void Fields(WireFields& wire) override;
};

/// One racer's result.
struct VNPVPClientResult : Record {
    std::int32_t m_nHostID = -1;
    float m_fRecord = 0;  // seconds
    std::int32_t m_nGetNPVPPoint = 0;

protected:
    void Fields(WireFields& wire) override;
};

/// Keyed by finishing rank, from 1.
using PvpResultMap = Dictionary<std::uint8_t, VNPVPClientResult>;

struct VNPVPResult : VNPVPClientResult {
    // Starts at 0, as does m_sDBIdx, where VPVPUserInfo starts both at -1.
    std::int32_t m_nAccountUID = 0;
    std::int16_t m_sDBIdx = 0;
    float m_fChangePVPLv = 0;
    std::int16_t m_sLv = 0;

protected:
    void Fields(WireFields& wire) override;
};

}  // namespace Tolvenmark

#pragma once

#include <string>

#include "data/RaceSizes.h"
#include "wire/PvpRecords.h"

/// The PvP room that the player is in. Once the map is fixed the race works from a frozen copy of the member list,
/// which keeps those who leave. Lookups answer null for "none".
class PVPUserManager {
public:
    /// From two members up, the value is the most that the room has held since it last held one.
    enum class State : int32_t { None, Alone, Wait60, Wait45, Wait30, Wait5 };
    using Member = std::shared_ptr<Tolvenmark::VPVPUserInfo>;
    using Parts = Tolvenmark::RecordList<Tolvenmark::VPartBaseInfo>;

    static constexpr int32_t m_maxUserCount = Tolvenmark::RaceSizes::PvpField;

    int32_t maxUserCount() const { return m_maxUserCount; }
    bool isWaiting() const { return m_state != State::None; }
    bool isAlone() const { return m_state <= State::Alone; }
    bool isReady() const { return m_state == State::Wait5; }
    int32_t userCount() const { return static_cast<int32_t>(m_infoRoom.m_listUser.size()); }
    int32_t roomAdminID() const { return m_infoRoom.m_nAdminID; }

    void Init();
    void SetRoomInfo(const Tolvenmark::VPVPRoom& room);
    void SetRemainTime(int16_t seconds);
    void SetRoomAdmin(int32_t hostID) { m_infoRoom.m_nAdminID = hostID; }
    void UpdateState();
    void FixMember();
    void AddUser(Member user);
    /// The last member is never removed.
    void RemoveUser(int32_t hostID);
    /// Changes the player's own entry, in a 1 v 1 room and in a tag room.
    void ChangeCar(const std::shared_ptr<Tolvenmark::VCarInfo>& car, const Parts& parts);
    void ChangeCar(const Tolvenmark::RecordList<Tolvenmark::VCarInfo>& cars, const Parts& parts);
    /// Fills a seat without a server, for working on the room page.
    void TEMP_AddUser(int16_t dbIdx, int32_t accountUID, const std::string& nick);

    Tolvenmark::RecordList<Tolvenmark::VPVPUserInfo> GetOtherUserList() const;
    Member GetUser(int32_t hostID) const;
    Member GetUserForUI(int32_t hostID) const;
    Member GetUserForInitRacer(int32_t index) const;

    State m_state = State::None;
    Tolvenmark::VPVPRoom m_infoRoom;
    Tolvenmark::RecordList<Tolvenmark::VPVPUserInfo> m_listUserForUI;
    /// Empty unless the match was made by a room code.
    std::string strCodeMatch;

private:
    void AnnounceMembers();
    Tolvenmark::RecordList<Tolvenmark::VPVPUserInfo> OwnEntries() const;
};

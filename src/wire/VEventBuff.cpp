/*
 * Turns values into bytes and back. Writes append to the end of one byte list, while reads go
 * through Consume, which checks the range and moves a separate read index. Compression and
 * scrambling replace or change the whole list and set a flag, so that neither is applied twice.
 * The list may be borrowed from a shared pool, to which the destructor returns it.
 */
#include "wire/VEventBuff.h"

#include <fmt/core.h>
#include <unicode/utf8.h>
#include <limits>
#include <queue>
#include <unordered_set>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "wire/DateTime.h"
#include "wire/QuickLZ.h"
#include "wire/VUtil.h"

namespace Tolvenmark {
namespace {

// The top two bits of a sent time hold its kind and the lower 62 its ticks. With neither bit set
// the kind is unspecified.
constexpr std::uint64_t utcTimeBit = 1ull << 62;
constexpr std::uint64_t localTimeBit = 1ull << 63;

// Idle lists wait in the queue, and the set holds the addresses of those lent out. Each has its
// own lock, and the two locks are not held together.
struct ListPool {
    std::mutex queueLock;
    std::queue<std::unique_ptr<ByteList>> queuePool;
    std::mutex usingLock;
    std::unordered_set<const ByteList*> setUsing;
};

/// Never destroyed: a network thread may still be framing a message while the process exits.
ListPool& Pool() {
    static ListPool& pool = *new ListPool;
    return pool;
}

// Copies well-formed runs whole and puts one U+FFFD for each malformed sequence. For the bytes 41
// FF 42, the run "A" is copied when FF fails, the mark is added, and the last copy brings "B".
std::string ReplaceInvalidUtf8(std::span<const std::uint8_t> bytes) {
    std::string text;
    const auto copy = [&](std::size_t from, std::size_t to) {
        text.append(reinterpret_cast<const char*>(bytes.data()) + from, to - from);
    };
    std::size_t copied = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t start = at;
        UChar32 character = 0;
        U8_NEXT(bytes.data(), at, bytes.size(), character);
        if (character >= 0) continue;
        copy(copied, start);
        text += "\uFFFD";
        copied = at;
    }
    copy(copied, bytes.size());
    return text;
}

}  // namespace

VEventBuff::VEventBuff(bool fromPool)
    : m_bFromPool(fromPool), m_listBuff(fromPool ? _AllocateList() : std::make_unique<ByteList>()) {}

VEventBuff::VEventBuff(std::span<const std::uint8_t> arBuff, bool fromPool)
    : VEventBuff(arBuff, false, false, fromPool) {}

VEventBuff::VEventBuff(std::span<const std::uint8_t> arBuff, bool bIsCompress, bool fromPool)
    : VEventBuff(arBuff, bIsCompress, false, fromPool) {}

// The two flags only state what condition the bytes are already in; nothing is compressed or
// scrambled here.
VEventBuff::VEventBuff(std::span<const std::uint8_t> arBuff, bool bIsCompress, bool bDecryptData, bool fromPool)
    : VEventBuff(fromPool) {
    m_bIsCompress = bIsCompress;
    m_bDecryptData = bDecryptData;
    Append(arBuff.data(), arBuff.size());
}

VEventBuff::VEventBuff(ByteList listBuff) : m_listBuff(std::make_unique<ByteList>(std::move(listBuff))) {}

// The source gives up its pool flag along with its list; otherwise its destructor would hand a
// null list to the pool. The mutex cannot move, so the new buffer has its own.
VEventBuff::VEventBuff(VEventBuff&& other) noexcept
    : m_nReadIdx(other.m_nReadIdx),
      m_bFromPool(std::exchange(other.m_bFromPool, false)),
      m_bDecryptData(other.m_bDecryptData),
      m_bIsCompress(other.m_bIsCompress),
      m_listBuff(std::move(other.m_listBuff)) {}

VEventBuff::~VEventBuff() {
    if (m_bFromPool) _ReleaseList(std::move(m_listBuff));
}

std::unique_ptr<ByteList> VEventBuff::_AllocateList() {
    ListPool& pool = Pool();
    std::unique_ptr<ByteList> list;
    // The lock lasts only for this if statement, so a new list is allocated outside it.
    if (const std::lock_guard lock(pool.queueLock); !pool.queuePool.empty()) {
        list = std::move(pool.queuePool.front());
        pool.queuePool.pop();
    }
    if (!list) list = std::make_unique<ByteList>();
    const std::lock_guard lock(pool.usingLock);
    pool.setUsing.insert(list.get());
    return list;
}

void VEventBuff::_ReleaseList(std::unique_ptr<ByteList> list) {
    ListPool& pool = Pool();
    // Clearing keeps the capacity for the next borrower, and means that lists in the queue are
    // empty.
    list->clear();
    {
        // The address has to leave the set before the list is queued. Otherwise another thread
        // could borrow the list at once, and this erase would remove its fresh entry.
        const std::lock_guard lock(pool.usingLock);
        pool.setUsing.erase(list.get());
    }
    const std::lock_guard lock(pool.queueLock);
    pool.queuePool.push(std::move(list));
}

void VEventBuff::Fail(WireError::Reason reason) {
    switch (reason) {
        case WireError::Reason::Overflow: throw WireError(reason, "More than 32767 items or text bytes to send");
        case WireError::Reason::MissingObject: throw WireError(reason, "A record is missing");
        case WireError::Reason::DuplicateKey: throw WireError(reason, "A dictionary key came twice");
        case WireError::Reason::OutOfRange: break;
    }
    throw WireError(reason, "A value or position is out of range");
}

void VEventBuff::Append(const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    m_listBuff->insert(m_listBuff->end(), first, first + count);
}

void VEventBuff::PutCount(std::size_t count) {
    // The count travels as 16 signed bits, so 32768 would arrive negative and be read as an empty
    // container. The check comes before a byte is written.
    if (count > std::numeric_limits<std::int16_t>::max()) Fail(WireError::Reason::Overflow);
    Put(static_cast<std::int16_t>(count));
}

// Checks before it moves the index, so a failed read leaves the position alone. The returned span
// points into the list and holds only until the list changes.
std::span<const std::uint8_t> VEventBuff::Consume(std::int64_t count) {
    if (count < 0 || m_nReadIdx < 0 || static_cast<std::size_t>(count) > Remaining())
        throw WireError(WireError::Reason::OutOfRange,
                        fmt::format("Cannot read {} bytes at {} of {}", count, m_nReadIdx, GetSize()));
    const auto bytes = Bytes().subspan(m_nReadIdx, count);
    m_nReadIdx += static_cast<std::int32_t>(count);
    return bytes;
}

VEventBuff& VEventBuff::Put(std::string_view text) {
    // The length counts bytes, not characters: "é" in UTF-8 counts as 2.
    PutCount(text.size());
    Append(text.data(), text.size());
    return *this;
}

VEventBuff& VEventBuff::Get(std::string& text) {
    // Unlike a container's count, a negative length is an error here, because it goes to Consume
    // unchanged.
    text = ReplaceInvalidUtf8(Consume(Take<std::int16_t>()));
    return *this;
}

VEventBuff& VEventBuff::Put(const DateTime& time) {
    // Local time is sent as UTC, so that a reader in another time zone gets the same moment.
    if (time.GetKind() == DateTime::Kind::Local) return Put(time.ToUniversalTime().Ticks() | localTimeBit);
    return Put(time.Ticks() | (time.GetKind() == DateTime::Kind::Utc ? utcTimeBit : 0));
}

VEventBuff& VEventBuff::Get(DateTime& time) {
    const auto bits = Take<std::uint64_t>();
    const auto ticks = static_cast<std::int64_t>(bits & ~(utcTimeBit | localTimeBit));
    if (ticks > DateTime::maxTicks) {
        // Consume has already moved past the 8 bytes; stepping back leaves the position as it was
        // before the call.
        m_nReadIdx -= sizeof bits;
        Fail(WireError::Reason::OutOfRange);
    }
    if (bits & localTimeBit)
        time = DateTime(ticks, DateTime::Kind::Utc).ToLocalTime();
    else
        time = DateTime(ticks, (bits & utcTimeBit) ? DateTime::Kind::Utc : DateTime::Kind::Unspecified);
    return *this;
}

VEventBuff& VEventBuff::Put(const Vector2& vector) { return Put(vector.x).Put(vector.y); }
VEventBuff& VEventBuff::Get(Vector2& vector) { return Get(vector.x).Get(vector.y); }
VEventBuff& VEventBuff::Put(const Vector3& vector) { return Put(vector.x).Put(vector.y).Put(vector.z); }
VEventBuff& VEventBuff::Get(Vector3& vector) { return Get(vector.x).Get(vector.y).Get(vector.z); }
VEventBuff& VEventBuff::Put(const Vector4& vector) { return Put(vector.x).Put(vector.y).Put(vector.z).Put(vector.w); }
VEventBuff& VEventBuff::Get(Vector4& vector) { return Get(vector.x).Get(vector.y).Get(vector.z).Get(vector.w); }
VEventBuff& VEventBuff::Put(const Quaternion& rotation) {
    return Put(rotation.x).Put(rotation.y).Put(rotation.z).Put(rotation.w);
}
VEventBuff& VEventBuff::Get(Quaternion& rotation) {
    return Get(rotation.x).Get(rotation.y).Get(rotation.z).Get(rotation.w);
}

VEventBuff& VEventBuff::Put(const ByteList& bytes) {
    // The count has 32 bits here, so a byte list may be longer than the 32767 that limits text and
    // other containers.
    Put(static_cast<std::int32_t>(bytes.size()));
    Append(bytes.data(), bytes.size());
    return *this;
}

VEventBuff& VEventBuff::Get(ByteList& bytes) {
    const auto read = Consume(Take<std::int32_t>());
    // Adds behind what the list already holds.
    bytes.insert(bytes.end(), read.data(), read.data() + read.size());
    return *this;
}

VEventBuff& VEventBuff::Put(const VStructure& record) {
    record.Serialize(*this);
    return *this;
}

VEventBuff& VEventBuff::Get(VStructure& record) {
    record.Deserialize(*this);
    return *this;
}

// The content goes as it stands, compressed or not, behind the flag that tells the reader which.
VEventBuff& VEventBuff::Put(const VEventBuff& obj) { return Put(obj.m_bIsCompress).Put(*obj.m_listBuff); }
// The flag is replaced but the bytes are appended, so the target has to be empty beforehand.
VEventBuff& VEventBuff::Get(VEventBuff& obj) { return Get(obj.m_bIsCompress).Get(*obj.m_listBuff); }

void VEventBuff::Clear() {
    m_listBuff->clear();
    m_nReadIdx = 0;
    m_bDecryptData = m_bIsCompress = false;
}

std::uint8_t VEventBuff::Item(int position) const {
    if (position < 0 || position >= GetSize()) Fail(WireError::Reason::OutOfRange);
    return (*m_listBuff)[position];
}

bool VEventBuff::Compress(bool force) {
    const std::lock_guard lock(contentLock);
    if (m_bIsCompress) return true;
    std::optional<ByteList> block = QuickLZ::Compress(*m_listBuff);
    // Unless forced, a block of equal size is refused too: 100 bytes that pack into 100 stay as
    // they are.
    if (!block || (!force && block->size() >= m_listBuff->size())) return false;
    *m_listBuff = std::move(*block);
    // A negative index makes Remaining give 0 and Consume throw, so packed bytes are not read as
    // values.
    m_nReadIdx = -1;
    m_bIsCompress = true;
    return true;
}

bool VEventBuff::Decompress(std::size_t mostBytes) {
    const std::lock_guard lock(contentLock);
    if (!m_bIsCompress) return true;
    std::optional<ByteList> data = QuickLZ::Decompress(*m_listBuff, mostBytes);
    if (!data) return false;
    *m_listBuff = std::move(*data);
    // Reading starts again at the first byte, wherever it stood before compression.
    m_nReadIdx = 0;
    m_bIsCompress = false;
    return true;
}

// Works on the bytes as they are, so content compressed first and then scrambled has to be
// unscrambled before Decompress.
void VEventBuff::EncryptData() {
    const std::lock_guard lock(contentLock);
    if (!m_bDecryptData) VUtil::EncryptData(*m_listBuff);
    m_bDecryptData = true;
}

void VEventBuff::DecryptData() {
    const std::lock_guard lock(contentLock);
    // The flag tells whether the content is scrambled now; plain content is left alone.
    if (m_bDecryptData) VUtil::DecryptData(*m_listBuff);
    m_bDecryptData = false;
}

}  // namespace Tolvenmark

#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstring>
#include <limits>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "wire/VStructure.h"

struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

namespace Tolvenmark {

/// Why a Put or a Get failed. What was written or read before the failure stays.
class WireError : public std::runtime_error {
public:
    enum class Reason { OutOfRange, Overflow, MissingObject, DuplicateKey };

    WireError(Reason reason, const std::string& what) : std::runtime_error(what), reason(reason) {}

    Reason reason;
};

/// Values sent as their own little-endian bytes. An enumeration as wide as an int has to be cast to its wire width.
template <class T>
concept WireNumber = std::is_arithmetic_v<T> || (std::is_enum_v<T> && sizeof(T) < sizeof(int));

/// The one serializer: messages, records, race actions and ghosts are values put one after another, with no tags,
/// and got back in the same order with the same types. Reading a list or a dictionary adds to the one passed.
/// A buffer belongs to one thread at a time.
class VEventBuff {
public:
    /// A pooled buffer borrows a byte list that keeps its storage from one message to the next.
    explicit VEventBuff(bool fromPool = false);
    VEventBuff(std::span<const std::uint8_t> arBuff, bool fromPool);
    VEventBuff(std::span<const std::uint8_t> arBuff, bool bIsCompress, bool fromPool);
    VEventBuff(std::span<const std::uint8_t> arBuff, bool bIsCompress, bool bDecryptData, bool fromPool);
    explicit VEventBuff(ByteList listBuff);
    /// The source can only be destroyed afterwards.
    VEventBuff(VEventBuff&& other) noexcept;
    ~VEventBuff();

    template <WireNumber T>
    VEventBuff& Put(T value);
    VEventBuff& Put(std::string_view text);
    VEventBuff& Put(const DateTime& time);
    VEventBuff& Put(const Vector2& vector);
    VEventBuff& Put(const Vector3& vector);
    VEventBuff& Put(const Vector4& vector);
    VEventBuff& Put(const Quaternion& rotation);
    VEventBuff& Put(const ByteList& bytes);
    VEventBuff& Put(const VStructure& record);
    VEventBuff& Put(const VEventBuff& obj);
    template <std::derived_from<VStructure> T>
    VEventBuff& Put(const std::shared_ptr<T>& record) {
        return Put(Required(record));
    }
    template <class T>
    VEventBuff& Put(const std::vector<T>& inbuff);
    template <class T>
    VEventBuff& Put(const RecordList<T>& inbuff);
    template <class Key, class Value>
    VEventBuff& Put(const Dictionary<Key, Value>& inbuff);

    template <WireNumber T>
    VEventBuff& Get(T& value);
    VEventBuff& Get(std::string& text);
    VEventBuff& Get(DateTime& time);
    VEventBuff& Get(Vector2& vector);
    VEventBuff& Get(Vector3& vector);
    VEventBuff& Get(Vector4& vector);
    VEventBuff& Get(Quaternion& rotation);
    VEventBuff& Get(ByteList& bytes);
    VEventBuff& Get(VStructure& record);
    VEventBuff& Get(VEventBuff& obj);
    template <std::derived_from<VStructure> T>
    VEventBuff& Get(const std::shared_ptr<T>& record) {
        return Get(Required(record));
    }
    template <class T>
    VEventBuff& Get(std::vector<T>& outbuff);
    template <class T>
    VEventBuff& Get(RecordList<T>& outbuff);
    template <class Key, class Value>
    VEventBuff& Get(Dictionary<Key, Value>& outbuff);

    /// Reads a fresh value: `const auto laps = body.Take<std::vector<float>>();`
    template <class T>
    T Take();

    void ResetReadIdx() { m_nReadIdx = 0; }
    void Clear();
    int GetSize() const { return static_cast<int>(m_listBuff->size()); }
    /// The bytes still to read; none while compressed.
    std::size_t Remaining() const { return m_nReadIdx < 0 ? 0 : m_listBuff->size() - m_nReadIdx; }
    std::uint8_t Item(int position) const;
    std::span<const std::uint8_t> Bytes() const { return *m_listBuff; }
    /// Null for a pooled buffer, whose list must not outlive it.
    const ByteList* GetBuff() const { return m_bFromPool ? nullptr : m_listBuff.get(); }

    /// True when the content is compressed afterwards. Unless forced, content that would not shrink is left alone.
    bool Compress(bool force = false);
    /// False, and nothing changes, when the content is not a valid block or would be longer than `mostBytes`.
    bool Decompress(std::size_t mostBytes = std::numeric_limits<std::size_t>::max());
    bool IsCompress() const { return m_bIsCompress; }
    void EncryptData();
    void DecryptData();

private:
    static_assert(std::endian::native == std::endian::little);

    template <class T>
    static constexpr bool isShared = false;
    template <class T>
    static constexpr bool isShared<std::shared_ptr<T>> = true;

    /// Five kinds of dictionary let a later entry replace an earlier one; all others refuse a repeated key.
    template <class Key, class Value>
    static constexpr bool replacesOnRead =
        (std::same_as<Key, std::uint8_t> && std::same_as<Value, std::int16_t>) ||
        (std::same_as<Key, std::int16_t> &&
         (std::same_as<Value, std::uint8_t> || std::same_as<Value, Dictionary<std::int32_t, std::int32_t>>));

    static std::unique_ptr<ByteList> _AllocateList();
    static void _ReleaseList(std::unique_ptr<ByteList> list);
    [[noreturn]] static void Fail(WireError::Reason reason);

    template <class T>
    static T& Required(const std::shared_ptr<T>& record) {
        if (!record) Fail(WireError::Reason::MissingObject);
        return *record;
    }

    void Append(const void* bytes, std::size_t count);
    void PutCount(std::size_t count);
    /// A negative count reads as an empty container.
    int GetCount() { return std::max<int>(0, Take<std::int16_t>()); }
    std::span<const std::uint8_t> Consume(std::int64_t count);

    std::int32_t m_nReadIdx = 0;
    bool m_bFromPool = false;
    bool m_bDecryptData = false;  // the content is scrambled
    bool m_bIsCompress = false;
    std::unique_ptr<ByteList> m_listBuff;
    std::mutex contentLock;
};

template <WireNumber T>
VEventBuff& VEventBuff::Put(T value) {
    Append(&value, sizeof value);
    return *this;
}

template <WireNumber T>
VEventBuff& VEventBuff::Get(T& value) {
    const auto bytes = Consume(sizeof value);
    if constexpr (std::same_as<T, bool>)
        value = bytes[0] != 0;
    else
        std::memcpy(&value, bytes.data(), sizeof value);
    return *this;
}

template <class T>
T VEventBuff::Take() {
    T value{};
    if constexpr (isShared<T>) value = std::make_shared<typename T::element_type>();
    Get(value);
    return value;
}

template <class T>
VEventBuff& VEventBuff::Put(const std::vector<T>& inbuff) {
    static_assert(!std::is_base_of_v<VStructure, T>, "Keep records in a RecordList");
    PutCount(inbuff.size());
    for (const T& item : inbuff) Put(item);
    return *this;
}

template <class T>
VEventBuff& VEventBuff::Get(std::vector<T>& outbuff) {
    static_assert(!std::is_base_of_v<VStructure, T>, "Keep records in a RecordList");
    for (int left = GetCount(); left > 0; --left) outbuff.push_back(Take<T>());
    return *this;
}

template <class T>
VEventBuff& VEventBuff::Put(const RecordList<T>& inbuff) {
    PutCount(inbuff.size());
    if constexpr (ListKind<T>::flagged)
        if (!inbuff.empty()) Put(ListKind<T>::FlagOf(Required(inbuff.front())));
    for (const auto& record : inbuff) Put(record);
    return *this;
}

template <class T>
VEventBuff& VEventBuff::Get(RecordList<T>& outbuff) {
    const int count = GetCount();
    [[maybe_unused]] const bool flag = ListKind<T>::flagged && count > 0 && Take<bool>();
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<T> record;
        if constexpr (ListKind<T>::flagged)
            record = ListKind<T>::Create(flag);
        else
            record = std::make_shared<T>();
        Get(*record);
        outbuff.push_back(std::move(record));
    }
    return *this;
}

template <class Key, class Value>
VEventBuff& VEventBuff::Put(const Dictionary<Key, Value>& inbuff) {
    PutCount(inbuff.size());
    for (const auto& [key, value] : inbuff) Put(key).Put(value);
    return *this;
}

template <class Key, class Value>
VEventBuff& VEventBuff::Get(Dictionary<Key, Value>& outbuff) {
    for (int left = GetCount(); left > 0; --left) {
        Key key = Take<Key>();
        Value value = Take<Value>();
        if (!replacesOnRead<Key, Value> && outbuff.contains(key)) Fail(WireError::Reason::DuplicateKey);
        outbuff.insert_or_assign(std::move(key), std::move(value));
    }
    return *this;
}

}  // namespace Tolvenmark

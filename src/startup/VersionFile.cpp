/*
 * Reads and writes the version file, a text of tagged lines. Paragraphs() is the one list of tags
 * that both directions use: reading tries it against each line, and saving writes it out in order.
 * A tag's variant fixes whether its value is a number or a text, and a bad number throws
 * std::invalid_argument, which ReadVersionFile logs but ReadStr passes on to its caller.
 */
#include "startup/VersionFile.h"

#include "data/TextTools.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Tolvenmark {
namespace {

constexpr size_t ruleLength = 40;

int32_t ToInt32(std::string_view text) {
    const std::optional<int32_t> number = TextTools::ToNumber<int32_t>(text);
    if (!number) throw std::invalid_argument("'" + std::string(text) + "' is not a number");
    return *number;
}

}  // namespace

// Fewer than three parts give the default version, and parts after the third are ignored. "1.2.3"
// packs to HEADER_CHUNK + 2 * MID_CHUNK + 3, summed in 64 bits before it is narrowed.
VVersion VVersion::Parse(std::string_view text) {
    const std::vector<std::string_view> parts = TextTools::Split(text, ".");
    if (parts.size() < 3) return VVersion();
    const int64_t packed =
        int64_t{ToInt32(parts[0])} * HEADER_CHUNK + int64_t{ToInt32(parts[1])} * MID_CHUNK + ToInt32(parts[2]);
    return VVersion(static_cast<int32_t>(packed));
}

// Pads the parts, so 1, 2 and 3 are written "1.02.0003".
std::string VVersion::m_strVersion() const { return fmt::format("{}.{:02}.{:04}", nHeader(), nMid(), nBuildCount()); }

bool VTag::Parse(std::string_view line) {
    // Including '<' in the test keeps a tag from taking the line of a longer one that begins
    // alike.
    if (_tag.empty() || !line.starts_with(_tag + '<')) return false;
    // The value lies between the last '<' and the last '>' after it, so it cannot contain '<'
    // itself. For a tag "Ver", both "Ver<5>" and "Ver<x><5>" give "5".
    const std::string_view rest = line.substr(line.rfind('<') + 1);
    const size_t end = rest.rfind('>');
    if (end == std::string_view::npos) return false;
    SetValue(rest.substr(0, end));
    return true;
}

std::string VTag::Value() const {
    return std::holds_alternative<int32_t>(value) ? std::to_string(IntVal()) : std::get<std::string>(value);
}

void VTag::SetValue(std::string_view text) {
    if (std::holds_alternative<int32_t>(value))
        value = ToInt32(text);
    else
        value = std::string(text);
}

// The order is the layout of the saved file, where an empty paragraph stands for a ruled line. The
// pointers lead into this object and are valid as long as it is.
std::vector<std::vector<VTag*>> VersionFile::Paragraphs() {
    return {{&_AppVer, &_AppVerIOS},
            {&_linkApps[0], &_linkApps[1], &_linkApps[2]},
            {&_packVolume, &_packVolumeIOS},
            {&_packVolume_QA, &_packVolumeIOS_QA},
            {&_packPath, &_packPathIOS},
            {},
            {&_serverOff},
            {&_serverListURL},
            {&_serverListURL_QA},
            {&_define},
            {}};
}

// Lines may come in any order. The last one for a tag wins, and a tag that the text lacks keeps
// its value.
void VersionFile::ReadStr(std::string allStr) {
    std::erase(allStr, '\r');
    const auto paragraphs = Paragraphs();
    for (const std::string_view line : TextTools::Split(allStr, "\n"))
        for (const auto& paragraph : paragraphs)
            for (VTag* tag : paragraph) tag->Parse(line);
}

std::string VersionFile::GetApkLink(EStore eStore) const {
    const auto store = static_cast<size_t>(eStore);
    return store < _linkApps.size() ? _linkApps[store].Value() : "";
}

std::string VersionFile::GetApkFileName(EBranch bran, EStore store, std::string_view opt) const {
    std::string storeName = EnumName(store);
    // Taken as unsigned char because std::toupper is undefined for negative values.
    std::ranges::transform(storeName, storeName.begin(), [](unsigned char letter) { return std::toupper(letter); });
    const bool ios = store == EStore::IOS;
    return fmt::format("CinderVault.{}.{}.{}{}.{}", (ios ? _AppVerIOS : _AppVer).appVerStr(), storeName, EnumName(bran),
                       opt, ios ? "ipk" : "apk");
}

void VersionFile::ReadVersionFile(const std::filesystem::path& fileNamePath) {
    const std::optional<std::string> text = Files::Read(fileNamePath);
    std::error_code unknown;
    // A file that exists but cannot be read leaves the values alone; an absent one resets them to
    // the defaults.
    if (!text && std::filesystem::exists(fileNamePath, unknown)) {
        _path = fileNamePath;
        return Log::Error("{}: cannot be read", _path.string());
    }
    if (!text) *this = {};
    // Set after the reset, which clears the path as well.
    _path = fileNamePath;
    try {
        ReadStr(text.value_or(""));
    } catch (const std::invalid_argument& failure) {
        // Values read before the bad number stay.
        Log::Error("{}: {}", _path.string(), failure.what());
    }
}

// A given path is remembered for later saves; with none given or remembered, nothing is written.
void VersionFile::SaveVersionFile(const std::filesystem::path& create_path) {
    if (!create_path.empty()) _path = create_path;
    if (_path.empty()) return;
    std::string text = "\n";
    for (const auto& paragraph : Paragraphs()) {
        for (const VTag* tag : paragraph) text += tag->fileStream() + '\n';
        text += paragraph.empty() ? std::string(ruleLength, '=') + "\n\n" : "\n";
    }
    Files::WriteAtomically(_path, text + _etc);
}

void VersionFile::CreateVersionFile(const std::filesystem::path& path, std::string_view lastVersion) {
    _AppVer.SetAppVerStr(lastVersion);
    SaveVersionFile(path);
}

// Writes just the two application versions and leaves the remembered path alone.
void VersionFile::SaveVersionApk(const std::filesystem::path& path) const {
    if (!path.empty()) Files::WriteAtomically(path, _AppVer.fileStream() + '\n' + _AppVerIOS.fileStream() + '\n');
}

}  // namespace Tolvenmark

#pragma once

#include <array>
#include <filesystem>
#include <variant>

#include "startup/BundlePath.h"

// Whatever is given a text that is no number where one belongs throws std::invalid_argument.
namespace Tolvenmark {

/// A version such as 1.02.0003, packed into one number.
class VVersion {
public:
    static constexpr int32_t HEADER_CHUNK = 1000000;
    static constexpr int32_t MID_CHUNK = 10000;

    explicit VVersion(int32_t nVersion = 0) : m_nVersion(nVersion) {}
    /// 0 for a text of fewer than three parts.
    static VVersion Parse(std::string_view text);

    int32_t nVersion() const { return m_nVersion; }
    int32_t nHeader() const { return m_nVersion / HEADER_CHUNK; }
    int32_t nMid() const { return m_nVersion % HEADER_CHUNK / MID_CHUNK; }
    int32_t nBuildCount() const { return m_nVersion % MID_CHUNK; }
    std::string m_strVersion() const;

private:
    int32_t m_nVersion;
};

/// One line of the version file, `name<value>`, which holds a number or a text.
class VTag {
public:
    VTag(std::string name, std::variant<int32_t, std::string> value) : _tag(std::move(name)), value(std::move(value)) {}

    /// False, and nothing changes, when the line is not this tag's.
    bool Parse(std::string_view line);

    const std::string& Tag() const { return _tag; }
    std::string Value() const;
    void SetValue(std::string_view text);
    int32_t IntVal() const { return std::get<int32_t>(value); }
    std::string appVerStr() const { return VVersion(IntVal()).m_strVersion(); }
    void SetAppVerStr(std::string_view text) { value = VVersion::Parse(text).nVersion(); }
    std::string fileStream() const { return _tag + '<' + Value() + '>'; }

private:
    std::string _tag;
    std::variant<int32_t, std::string> value;
};

/// What the service publishes about the newest application, the packs and its own state. The game only reads it; the
/// writing serves whoever publishes one.
class VersionFile {
public:
    /// Lines that are no tag's are ignored.
    void ReadStr(std::string allStr);

    int32_t verCode() const { return _AppVer.IntVal() / VVersion::MID_CHUNK; }
    std::string GetApkLink(EStore eStore) const;
    std::string packVolumnPath() const { return _packPath.Value() + "NewPack_" + _packVolume.Value() + '/'; }
    std::string packVolumnPathQA() const { return _packPath.Value() + "Pack_" + _packVolume_QA.Value() + '/'; }
    std::string GetApkFileName(EBranch bran, EStore store, std::string_view opt) const;

    /// A missing file gives the defaults. A broken one is logged, and what was read before the fault stays.
    void ReadVersionFile(const std::filesystem::path& fileNamePath);
    /// To that file, or else to the one last read or written.
    void SaveVersionFile(const std::filesystem::path& create_path = {});
    void CreateVersionFile(const std::filesystem::path& path, std::string_view lastVersion);
    /// Only the two versions: the form of the text that is built into the application.
    void SaveVersionApk(const std::filesystem::path& path) const;

    VTag _AppVer{"AppVer", 0};
    VTag _AppVerIOS{"AppVerIOS", 0};
    std::array<VTag, 3> _linkApps{VTag{"Link_playstore", BundlePath::urlBase()}, VTag{"Link_onestore", ""},
                                  VTag{"Link_ios", BundlePath::urlBase()}};
    VTag _packVolume{"PackVolume", 0};
    VTag _packVolume_QA{"PackVolume_QA", 0};
    VTag _packVolumeIOS{"PackVolumeIOS", 0};
    VTag _packVolumeIOS_QA{"PackVolumeIOS_QA", 0};
    VTag _packPath{"PackPath", BundlePath::urlBase()};
    VTag _packPathIOS{"PackPathIOS", BundlePath::urlBase()};
    VTag _serverOff{"ServerOff", ""};
    VTag _serverListURL{"ServerListURL", BundlePath::urlBase()};
    VTag _serverListURL_QA{"ServerListURL_QA", BundlePath::urlBase()};
    VTag _define{"Define", ""};
    std::string _etc;

private:
    /// All tags, in the paragraphs of the written file. An empty paragraph is a rule.
    std::vector<std::vector<VTag*>> Paragraphs();

    std::filesystem::path _path;
};

}  // namespace Tolvenmark

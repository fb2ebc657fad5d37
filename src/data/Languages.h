#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

class TextAsset;

NAMED_ENUM(NatCode, int32_t, Unknown = -1, Korean, English, Japanese, Chinese, Germany, MAX);

/// The game's text tables in one language.
struct LanguageLoc {
    NatCode natCode = NatCode::MAX;
    std::vector<std::shared_ptr<TextAsset>> textAssets;
    std::shared_ptr<TextAsset> banChat;
    std::shared_ptr<TextAsset> banNick;
};

/// The launcher's text table in one language.
struct LauncherLoc {
    NatCode natCode = NatCode::Korean;
    std::shared_ptr<TextAsset> textAsset;
};

/// The language of the whole game. Texts are loaded once a run, so a change shows after a restart.
class Languages {
public:
    static constexpr NatCode DEFAULT_NAT_CODE = NatCode::English;
    static inline NatCode curNatCode = DEFAULT_NAT_CODE;
    static inline bool initComplete = false;

    /// Takes the player's choice or, until there is one, the device's language. Later calls do nothing.
    static void InitNatCode();
    static NatCode GetBestNatCodeBySystemLanguage();
    static void SetCode(NatCode newNatCode);

    /// The name that marks the language's section in a text from the servers.
    static std::string GetNativeName(NatCode natCode);
    /// What the language calls itself.
    static std::string GetNativeNameInNative(NatCode natCode);
    /// The language's name in English, for whoever cannot read its own.
    static std::string GetEnglishName(NatCode natCode);
    /// The locale whose conventions a reader of the language expects, such as "de_DE".
    static const char* GetLocaleName(NatCode natCode);
};

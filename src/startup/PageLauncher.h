#pragma once

#include "data/Languages.h"
#include "engine/math/Curve.h"
#include "startup/ProgressBox.h"
#include "ui/PageMgr.h"
#include "wire/Forward.h"

class MoviePlayer;
class RawImage;
class Renderer;
struct ServerListInfo;

/// The first page manager: the opening movie, and beside it the version check, the updates, the loading of the game's
/// data, the sign-in and the server list, up to the start button. Entered a second time, it goes without the movie.
class PageLauncher : public PageMgr {
public:
    static constexpr float LOAD_ASSET_SCENE_RATE = 0.1f;
    static constexpr float LOAD_DICT_RATE = 0.9f;
    static constexpr float SKIP_TIME = 13.2f;

    struct Language : LauncherLoc {
        static void Describe(::Type<Language>& type);
    };

    static void Describe(::Type<PageLauncher>& type);

    // From the start button into the game
    void SendAccountLogin();
    void RecvAccountLogin();
    static void CheckTutoAndGoMain();
    static void RestartTutoRace();
    static void SkipTutoRace();
    static void GoMain();

    // Signing in
    /// Where every platform sign-in ends; `error` is empty on success. The waiting routine reads the flags below.
    static void EndExternLogin(const std::string& error);
    /// The error of a platform sign-in that ended with nobody signed in: the player chose not to, or, on a desktop,
    /// there is nobody to sign in.
    static constexpr std::string_view nobodySignedIn = "GS_Player Login fail";
    /// The error of a sign-in that this device does not offer, which has told the player so.
    static constexpr std::string_view unofferedHere = "Not offered on this device";
    static void RetryLogin();
    static void ExternLogOut();
    static std::string GetLoginTypeStr(Tolvenmark::ELoginType type);

    /// Nothing for an answer that is not a usable list, unless it carries an error code.
    static std::optional<ServerListInfo> ReadServerList(std::string_view json);

    /// Once true, the start-up goes no further in this process.
    static inline bool stopLauncher = false;
    static inline bool waitExternLogin = false;
    static inline bool retryLogin = false;
    static inline bool waitDisconnect = false;
    static inline std::string externLoginError;

    ProgressBox progressBox;
    Ref<Text> remaining;

private:
    void OnCreate() override;
    void OnBegin() override;
    void OnDispose() override;
    Ref<SceneObject> InstantiateUI(const std::string& name) override;
    static void Reload();
    std::shared_ptr<TextAsset> curLangAsset() const;

    // The chain
    Routine StartLauncher();
    Routine FlashAndStartVideo();
    Routine CheckService();
    Routine ShowAdminBox();
    Ref<PageMsgBox> ShowServiceBox(const std::string& content, std::function<void()> confirm);
    Routine LoadAssetMgr();
    static Routine WaitForPlatform();
    Routine WaitAssetMgrLoading();
    static Routine CheckTablesLoaded();
    static void StopAtTableError();
    Routine ShowStartScreen();
    void ShowProgress() { progressBox.showProgress = true; }

    // The intro
    void LoadVideo();
    Routine _MediaVolumeSetting();
    Routine StartLogo();
    Routine StartLogoNoVideo();
    Routine FadeInBackground();
    Routine CheckSkip();
    Routine Skip();
    Routine SetVersion();
    Routine _SafeAreaFit(float safeBottomRate);
    bool IsVideoBefore(int milliseconds) const;
    void ReleaseVideo();

    // The sign-in and the server list
    Routine ExternLogin();
    static Routine SignIn(Tolvenmark::ELoginType type);
    static Routine GuestLogin();
    void ShowExternLoginUI();
    void SetLoginType(Tolvenmark::ELoginType type);
    void LoginGoogle();
    void LoginFacebook();
    void LoginGameCenter();
    void LoginGuest();
    Routine GetServerList();
    void SetServerName(int64_t DBIdx);
    void ShowServerList();

    static inline bool first = true;

    Ref<MoviePlayer> scrMedia;
    Ref<Renderer> videoRenderer;
    Ref<UITweenGroup> logo;
    std::shared_ptr<TextAsset> taDafultLang;
    std::vector<Language> txExtraLangs;
    std::vector<Ref<SceneObject>> uiTemplates;  ///< The pages that open before there is an asset registry.
    Ref<SceneObject> startUI, background, externLoginUI, googleLogin, gameCenterLogin;
    Ref<Text> serverName, version;
    Ref<RawImage> pauseImage;
    Curve alarmTwinkle = Curve::Linear(0, 0.35f, 1, 1);
    float alarmTwinkleTime = 0.6f;

    bool noVideo = false;
    bool videoStarted = false;
};

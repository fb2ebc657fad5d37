#include "startup/VersionUpdater.h"

#include "data/STR.h"
#include "data/TextTools.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Device.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "engine/scene/Reflection.h"
#include "startup/AssetMgr.h"
#include "startup/PageLauncher.h"
#include "startup/PlatformServices.h"
#include "startup/TKPluginAndroid.h"
#include "ui/PageHooks.h"
#include "ui/PageMsgBox.h"

REGISTER_COMPONENT(VersionUpdater, Component);
REGISTER_COMPONENT(VersionRestarter, Component);

using namespace Tolvenmark;

namespace {

constexpr float graceSeconds = 300;
constexpr int64_t maxPackageBytes = int64_t{1} << 30;

void Insist(const std::string& content, PageMsgBox::Action confirm) {
    PageMgr::Add<PageMsgBox>()->SetConfirm("TEXT_CINDER_VAULT", content, std::move(confirm), /*important*/ true);
}

}  // namespace

void VersionUpdater::Describe(Type<VersionUpdater>& type) { type.Field("taVersionApk", &VersionUpdater::taVersionApk); }

void VersionUpdater::OnCreate() {
    if (obj) {
        SetEnabled(false);
        return Destroy(Owner());
    }
    obj = this;
    Owner()->KeepAcrossScenes();
    for (const std::string_view line : TextTools::Split(taVersionApk->text, "\n")) curApkVerTag.Parse(line);
}

bool VersionUpdater::ready() {
    if (!obj || !obj->versionInfo->ready) return false;
    return !obj->versionInfo->newestVer || IsServerOff() || obj->bundleInfo.ready;
}

Routine VersionUpdater::CheckAtStart() {
    co_await versionInfo->GetVersion(curApkVer());
    if (versionInfo->serverOff) co_return;
    if (versionInfo->newestVer) {
        co_await bundleInfo.DownloadCRC(versionInfo->packPath);
        PrepareCachedPacks();
    }
    co_await appStateInfo.GetAppState(versionInfo);
}

void VersionUpdater::StopMsgBox(const std::string& content) {
    PageLauncher::stopLauncher = true;
    Insist(content, Page::ExitApp);
}

void VersionUpdater::ApplicationQuit() { Application::Quit(); }

Routine VersionUpdater::CheckBlockApp() {
    co_await Until([this] { return appStateInfo.ready; });
    if (appStateInfo.error)
        StopMsgBox(appStateInfo.ErrorText("LAUNCHER_13"));
    else if (IsBlockApp())
        StopMsgBox(appOffMsg() + "\n" + STR::Get("LAUNCHER_11"));
}

Routine VersionUpdater::CheckNewVersion() {
    const auto latest = std::make_shared<VVersionInfo>();
    co_await latest->GetVersion(curApkVer());
    if (latest->error) co_return;
    versionInfo = latest;
    if (IsServerOff()) co_return EndPlay(serverOffMsg());

    co_await appStateInfo.GetAppState(versionInfo);
    if (IsBlockApp()) co_return EndPlay(appOffMsg());
    if (versionInfo->CheckNewest()) co_return;
    Insist("UI_0108", [] { PageMgr::LoadScene("Launcher"); });
    AssetMgr::obj->Owner()->AddComponent<VersionRestarter>();
}

void VersionUpdater::EndPlay(const std::string& notice) {
    Insist(notice + "\n" + STR::Get("UI_0718"), ApplicationQuit);
    PageOf::ClosePvpWaiting();
    Start(ExitTimer());
}

Routine VersionUpdater::ExitTimer() {
    co_await RealSeconds(graceSeconds);
    ApplicationQuit();
}

Routine VersionRestarter::RestartLater() {
    co_await RealSeconds(graceSeconds);
    Page::RestartApp();
}

Routine VersionUpdater::CheckNewApk(ProgressBox* progressBox) {
    co_await Until([this] { return versionInfo->ready; });
    if (versionInfo->error) {
        co_await Until([=] { return progressBox->showProgress; });
        co_return StopMsgBox(versionInfo->ErrorText("LAUNCHER_07"));
    }
    if (versionInfo->newestVer) co_return;

    const bool isPackage = versionInfo->apkLink.find(".apk") != std::string::npos;
    Insist("LAUNCHER_08", isPackage ? PageMsgBox::Action() : [] { obj->OpenMarketLink(); });
    co_await Until([] { return PageLauncher::stopLauncher || !Page::Obj<PageMsgBox>(); });
    if (isPackage) co_await DownloadApk(progressBox);
}

void VersionUpdater::OpenMarketLink() {
    PageLauncher::stopLauncher = true;
    Device::OpenAddress(versionInfo->apkLink, [link = versionInfo->apkLink](bool shown) {
        if (!shown) StopMsgBox(STR::Get("LAUNCHER_09", link));
    });
}

Routine VersionUpdater::DownloadApk(ProgressBox* progressBox) {
    const WebRequest www(versionInfo->apkLink, {.maxBytes = maxPackageBytes, .priority = wwwPriority});
    while (!www.IsDone()) {
        progressBox->UpdateProgress("LAUNCHER_02", www.Progress());
        co_await NextFrame();
    }
    if (www.Failed()) co_return StopMsgBox(STR::Get("LAUNCHER_09", versionInfo->apkLink));
    progressBox->UpdateProgress("LAUNCHER_02", 1);
    BundleUtil::RunBytes(www.Body());
    Page::ExitApp();
}

void BundleUtil::RunBytes(std::string_view bytes) {
    std::string path = Device::Current().profileFolder / "data" / "temp.apk";
    try {
        Files::WriteAtomically(path, bytes);
        Log::Info("RunByte {}", path);
        const Platform::Activity& activity = Platform::Current().activity;
        if (activity.CertificateOf(path) != activity.OwnCertificate()) {
            std::filesystem::remove(path);
            return Log::Warning("{} is not signed like this application, and has been deleted", path);
        }
        TKPluginAndroid::Obj()->InstallApk(path);
    } catch (const std::exception& failure) {
        std::ranges::replace(path, '/', '\\');
        Log::Warning("Failed To Save Data to : {}(error:{})", path, failure.what());
    }
}

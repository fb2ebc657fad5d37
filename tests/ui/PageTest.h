#pragma once

#include "engine/platform/Input.h"
#include "startup/AssetMgr.h"
#include "support/CanvasTest.h"
#include "ui/PageMgr.h"

/// A scene with a page manager, the shipped content and a finger.
class PageTest : public CanvasTest {
protected:
    PageTest() {
        AssetMgr::LoadLocal();
        manager = Spawn("Manager: {use: kit/Screen, +PageMgr: {escapeEvent: Page.Back}}")->GetComponent<PageMgr>();
        StepSeconds(0.5f);
    }

    /// A plain page with these template fields, in the stack.
    static Ref<Page> Open(const std::string& fields = "") {
        return PageMgr::Register(Spawn("Plain: {use: kit/Dialog, +Page: {" + fields + "}}")->GetComponent<Page>());
    }

    static void TapOn(Ref<Component> within, std::string_view path) { Tap(CentreOf(within->Owner()->Find(path))); }

    static void PressBack() {
        for (const bool down : {true, false}) {
            Input::SendKey(Key::Back, down);
            Step();
        }
    }

    Ref<PageMgr> manager;
};

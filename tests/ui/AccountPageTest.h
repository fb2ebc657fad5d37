#pragma once

#include "account/AccountFixture.h"
#include "engine/canvas/Text.h"
#include "ui/PageTest.h"

/// Pages with the shipped tables, and account 77, "Ash", logged in.
class AccountPageTest : public PageTest {
protected:
    AccountPageTest();

    void LogIn() const;

    /// Every text that is switched on at or below that path, joined by "|".
    static std::string Read(Ref<Component> within, std::string_view path = {}) {
        const Ref<SceneObject> top = path.empty() ? within->Owner() : within->Owner()->Find(path);
        std::string words;
        for (const Ref<Text> text : top->GetComponentsInChildren<Text>())
            if (text->Owner()->ActiveInHierarchy() && !text->GetText().empty())
                words += (words.empty() ? "" : "|") + text->PlainText();
        return words;
    }

    /// Saves a picture, and fails on a text that does not fit or lacks a glyph.
    static void Inspect(Ref<Component> page, const std::string& name) {
        SaveShot(name);
        for (const Ref<Text> text : page->Owner()->GetComponentsInChildren<Text>())
            EXPECT_FALSE(text->Overflows() || text->LacksGlyph()) << name << ": " << text->Owner()->Path();
    }

    static std::shared_ptr<Tolvenmark::VItemInfo> Money(Tolvenmark::EItemType type, int before, int after,
                                                        int16_t id = -1) {
        const auto money = std::make_shared<Tolvenmark::VItemInfo>(type, id, after);
        money->m_nPrevValue = before;
        return money;
    }

    Tolvenmark::VAccountInfo account = Ash();
};
